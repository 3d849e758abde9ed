#pragma once
#include <string>

class TipContentExtra;
class TipPanel;

// Shows one floating tip over whatever scene runs and animates it by kind: 1 fades in rising,
// holds and fades out rising further; 2 shows at once and fades out; 3 is a quicker 1; any other
// kind stays until hideTip(). Tips run in real time whatever the game speed.
class TipManager {
public:
    static TipManager* getInstance();
    // Tests only.
    static void destroyInstance();

    // An empty text shows nothing; a second tip replaces the first and starts over.
    void showTip(const std::string& text, int kind, TipContentExtra* extra = nullptr);
    void showTipWithStrKey(const std::string& key, int kind);
    void hideTip();

    void update(float dt);
    TipPanel* getPanel() const { return _panel; }
    float getElapsed() const { return _elapsed; }
    int getKind() const { return _kind; }

private:
    TipManager() = default;
    ~TipManager();
    bool init();
    // Opacity and height of the panel at the current elapsed time; false once the tip is over.
    bool applyFrame();
    // Where the panel's bottom rests: under the top of the screen, clear of the HUD's top row or the menu's top bar.
    float baseY() const;

    TipPanel* _panel = nullptr;  // retained
    float _elapsed = 0.0f;
    int _kind = 1;
};
