/*
 * Turns image files into shared textures, either at once or through a worker thread. Both ways
 * resolve the name to a full path, which is the key in the texture map. An asynchronous request
 * joins the request queue and, if its file must be decoded, puts a job in the worker's queue. The
 * worker fills in the job, and deliver(), run by the scheduler, makes the texture and calls back.
 * The worker never touches the texture map or the request queue; it shares only the jobs and the
 * stop flag, under the mutex.
 */
#include "engine/core/TextureCache.h"

#include <SDL_thread.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MediaLog.h"

namespace eng {

namespace {
TextureCache* s_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new TextureCache();
    return s_instance;
}

void TextureCache::destroyInstance() { releaseAndNull(s_instance); }

// The stop flag is set under the mutex so that the worker cannot miss it between testing its
// condition and going to sleep. The join waits for a decode in progress, because the worker uses
// members of this object; jobs still queued are dropped and their call-backs do not run.
TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    if (_scheduler) {
        _scheduler->unscheduleUpdate(this);
        releaseAndNull(_scheduler);
    }
}

std::string TextureCache::resolve(const std::string& path) {
    if (path.empty()) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// Empty when there is no such file.
std::string TextureCache::resolveExisting(const std::string& path) {
    std::string fullPath = resolve(path);
    // An absolute path comes back from the file utilities unchecked, so existence has to be tested
    // here.
    return !fullPath.empty() && FileUtils::getInstance()->isFileExist(fullPath) ? fullPath : std::string();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = resolveExisting(path);
    if (fullPath.empty()) {
        mediaLog("image \"%s\" not found", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = _textures.at(fullPath)) return cached;
    Image image;
    std::string error;
    if (!loadImageFile(fullPath, image, &error)) {
        mediaLog("image \"%s\" cannot be decoded: %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(image), fullPath);
    if (texture) _textures.insert(fullPath, texture);
    return texture;
}

// Every request is queued, even for a cached texture or a missing file, so its call-back keeps its
// place in the order. Only a file that is not yet in the map gets a job.
void TextureCache::addImageAsync(const std::string& path, LoadedCallback callback) {
    Request request{path, nullptr, std::move(callback)};
    std::string fullPath = resolveExisting(path);
    if (fullPath.empty()) {
        mediaLog("image \"%s\" not found", path.c_str());
    } else if (!_textures.contains(fullPath)) {
        request.job = std::make_shared<Job>();
        request.job->fullPath = fullPath;
        startWorker();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _jobs.push_back(request.job);
        }
        _wake.notify_one();
    }
    _requests.push_back(std::move(request));
    if (!_scheduler) {
        // Delivered by the scheduler, so always in a later frame than the request.
        setRetained(_scheduler, Director::getInstance()->getScheduler());
        _scheduler->scheduleUpdate(this, INT_MIN, false, [this](float dt) { deliver(dt); });
    }
}

// Polls, giving up the mutex before each sleep so that the worker can store its results. Requests
// without a job count as finished. No call-back runs here; that is left to deliver().
void TextureCache::waitForDecodes() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            const bool busy = std::any_of(_requests.begin(), _requests.end(),
                                          [](const Request& request) { return request.job && !request.job->done; });
            if (!busy) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TextureCache::startWorker() {
    // The thread starts with the first decode and then stays until the destructor, so later calls
    // find it joinable.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        // The condition is tested before sleeping as well as after waking, so a job queued before
        // the worker got here is not missed.
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) {
            SDL_TLSCleanup();  // the decoder's per-thread error text
            return;
        }
        std::shared_ptr<Job> job = _jobs.front();
        _jobs.pop_front();
        std::string fullPath = job->fullPath;
        // Decoding runs without the lock, so the game thread can queue and check jobs meanwhile.
        lock.unlock();
        Image image;
        std::string error;
        bool ok = loadImageFile(fullPath, image, &error);
        lock.lock();
        job->image = std::move(image);
        job->error = std::move(error);
        job->ok = ok;
        job->done = true;
    }
}

void TextureCache::deliver(float) {
    retain();  // a call-back may drop the cache
    while (!_requests.empty()) {
        Request& front = _requests.front();
        Texture2D* texture = nullptr;
        if (front.job) {
            std::unique_lock<std::mutex> lock(_mutex);
            if (!front.job->done) break;  // in order: later requests wait for this one
            Job& job = *front.job;
            // The worker does not touch a job again once it is done, so the rest can be read
            // without the lock.
            lock.unlock();
            // An earlier request or addImage() may have stored this file since; its texture is
            // then used and the newly decoded image dropped.
            texture = _textures.at(job.fullPath);
            if (!texture && job.ok) {
                texture = Texture2D::createWithImage(std::move(job.image), job.fullPath);
                if (texture) _textures.insert(job.fullPath, texture);
            } else if (!texture) {
                mediaLog("image \"%s\" cannot be decoded: %s", job.fullPath.c_str(), job.error.c_str());
            }
        } else {
            std::string fullPath = resolve(front.path);
            if (!fullPath.empty()) texture = _textures.at(fullPath);
        }
        LoadedCallback callback = std::move(front.callback);
        // The request leaves the queue before its call-back runs, so the call-back can add
        // requests and sees a pending count without its own. The reference to the front element
        // ends here.
        _requests.pop_front();
        if (callback) callback(texture);
    }
    if (_requests.empty() && _scheduler) {
        _scheduler->unscheduleUpdate(this);
        releaseAndNull(_scheduler);
    }
    // This may destroy the cache, so no member may be used after it.
    release();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    std::string fullPath = resolve(path);
    return fullPath.empty() ? nullptr : _textures.at(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (const std::string& key : _textures.keys())
        if (_textures.at(key) == texture) _textures.erase(key);
}

void TextureCache::removeTextureForKey(const std::string& path) {
    std::string fullPath = resolve(path);
    if (!fullPath.empty()) _textures.erase(fullPath);
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of one means that the map holds the only reference.
    for (const std::string& key : _textures.keys())
        if (_textures.at(key)->getReferenceCount() == 1) _textures.erase(key);
}

void TextureCache::reloadAllTextures() {
    for (const auto& entry : _textures) entry.second->invalidateBackend();
}

}  // namespace eng
