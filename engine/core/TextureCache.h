#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefMap.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Scheduler;

// Textures by file, keyed by the full path the file utilities resolve (so a relative name and its
// full path find the same texture). A missing or undecodable file gives one log line and null.
//
// Asynchronous loads decode on a worker thread; the texture is made and the call-back called on the
// game thread, by the scheduler, in a frame after the request, in the order of the requests. The
// call-back of a failed load receives null.
class TextureCache : public Ref {
public:
    using LoadedCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    static void destroyInstance();

    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, LoadedCallback callback);
    // Requests still waiting for their call-back.
    size_t getPendingCount() const { return _requests.size(); }
    // Blocks until the worker has decoded every picture asked for so far, so that each call-back
    // comes in the very next frame: scripted runs count the same frames however busy the machine is.
    void waitForDecodes();

    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    // Forgets every back-end copy (after a lost graphics context); the painter rebuilds them.
    void reloadAllTextures();

    ~TextureCache() override;

private:
    TextureCache() = default;

    struct Job {
        std::string fullPath;
        bool done = false;
        bool ok = false;
        Image image;
        std::string error;
    };
    struct Request {
        std::string path;
        std::shared_ptr<Job> job;  // null when the texture was cached or the file missing
        LoadedCallback callback;
    };

    static std::string resolve(const std::string& path);
    static std::string resolveExisting(const std::string& path);
    void startWorker();
    void workerLoop();
    void deliver(float dt);

    RefStringMap<Texture2D> _textures;
    std::deque<Request> _requests;  // game thread only

    std::mutex _mutex;  // guards _jobs, _stopping and every Job's fields
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _jobs;
    bool _stopping = false;
    std::thread _worker;
    Scheduler* _scheduler = nullptr;  // retained while deliveries are scheduled on it
};

}  // namespace eng
