#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"

class GuideCommand;
class GuideLayer;

namespace eng::ui {
class Widget;
}

// The tutorial: the novice script walked once from the first start (its position saved in the
// player state) and the other scripts, little introductions each finished once. Screens ask
// whether a step is due, show it through the guide layer and finish it when it is done.
class GuideManager : public eng::Ref {
public:
    using Script = std::map<int, eng::RefIntMap<GuideCommand>>;  // group -> step -> command

    static GuideManager* getInstance();
    // Tests only: the next getInstance() reads the script and the saved progress again.
    static void destroyInstance();
    bool init();

    // names: step names joined by ";". battlefieldOnly: only steps shown during a battle.
    bool isGuide(const std::string& names, bool battlefieldOnly, bool novice);
    void checkGuideAndShow(const std::string& names, eng::ui::Widget* rootWidget, bool battlefieldOnly, bool novice);
    void checkGuideAndFinish(const std::string& names, bool battlefieldOnly, bool novice);
    void showNext(eng::ui::Widget* rootWidget, GuideCommand* command);
    void finishCommand(GuideCommand* command);
    void finishCommandWithName(const std::string& name, bool novice);
    void finishCurCommand();
    GuideCommand* getCurNoviceGuideCommand() const;
    GuideCommand* getOtherGuideCommand(const std::string& names, bool battlefieldOnly) const;
    GuideLayer* getGuideLayer();
    // Finishes the step only when it frames widget from rootWidget: a step of the same name on
    // another screen stays due.
    void finishIfFrames(const std::string& names, eng::ui::Widget* rootWidget, eng::ui::Widget* widget, bool novice);
    // The screen on top (a stacked layer, else the menu) offers its next step.
    void offerNextStep();
    void offerNextStepSoon() { _offerPending = true; }
    // The novice position goes back to the first step of that name (a lost first battle leads
    // back to its chapter); save keeps it for a restart. False when no step has the name.
    bool rewindNovice(const std::string& name, bool save);

    // A battle begins: the battle's own little scripts that no save ends (the attack's reminder)
    // start again, each walked once a battle.
    void startBattle();

    int getCurNoviceGroup() const { return _curNoviceGroup; }
    int getCurNoviceStep() const { return _curNoviceStep; }
    const Script& getNoviceScript() const { return _noviceScript; }
    // Groups of the other scripts still to walk, in the order they were filed.
    std::vector<int> getOtherGroupIds() const;

    // Real seconds since the last step was shown (or since the last reset): the battle screen
    // paces its steps with it.
    float getGuideTime() const { return _guideTime; }
    void resetGuideTime() { _guideTime = 0.0f; }

private:
    GuideManager() = default;
    ~GuideManager() override;
    void load();
    void update(float dt);
    void skipWonEndScreen();
    void advanceNovice();
    void pollNovice(float realDt);

    eng::ui::Widget* _rootWidget = nullptr;  // retained
    GuideLayer* _guideLayer = nullptr;       // retained
    Script _noviceScript;
    // The other scripts in filing order of their groups.
    std::vector<std::pair<int, eng::RefIntMap<GuideCommand>>> _otherScripts;
    int _curNoviceGroup = 1;
    int _curNoviceStep = 1;
    std::map<int, int> _otherProgress;  // group -> last finished step
    float _guideTime = 0.0f;
    float _pollTime = 0.0f;
    bool _offerPending = false;
};
