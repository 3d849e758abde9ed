#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class ByteStream;

namespace eng::ui {
class Widget;
}

// One step of the tutorial: the moment of a screen it names, the widget it points at, the text it
// shows and the condition it waits for. Read from "config/guide_command.cfg".
class GuideCommand : public eng::Ref {
public:
    static GuideCommand* create();
    static GuideCommand* createWithByteStream(ByteStream* stream);
    bool init() { return true; }
    // The fields of a guide table record, in file order.
    static const TableLayout& layout();
    bool initWithByteStream(ByteStream* stream);

    virtual const std::string& getCommandName() const { return _commandName; }
    virtual void setCommandName(const std::string& name) { _commandName = name; }
    virtual void setParentId(int id);
    virtual int getParentId() const;
    virtual void setId(int id);
    virtual int getId() const;
    virtual void setTouchAreaType(int type);
    virtual int getTouchAreaType() const;
    virtual const std::string& getTextKeyStr() const { return _textKeyStr; }
    virtual void setTextKeyStr(const std::string& key) { _textKeyStr = key; }
    virtual const std::string& getTouchNodeName() const { return _touchNodeName; }
    virtual void setTouchNodeName(const std::string& path) { _touchNodeName = path; }
    virtual const std::string& getConditionStr() const { return _conditionStr; }
    virtual void setConditionStr(const std::string& condition) { _conditionStr = condition; }
    virtual const std::string& getSaveFlag() const { return _saveFlag; }
    virtual void setSaveFlag(const std::string& flag) { _saveFlag = flag; }

    bool needShowTouchArea() const { return !_touchNodeName.empty(); }
    bool isBattlefieldCommand() const { return _battlefieldCommand; }
    void setBattlefieldCommand(bool battlefield) { _battlefieldCommand = battlefield; }
    bool isNoviceGuide() const { return _noviceGuide; }
    void setNoviceGuide(bool novice) { _noviceGuide = novice; }
    bool enableSkipParent() const { return false; }
    // Where the dialog sits, from the screen centre.
    eng::Vec2 getDialogPosOffset() const;
    // Whether the step's condition holds now; no condition, or an unknown kind, always holds.
    bool fitCondition() const;
    // The widget the touch path names, walked name by name from root. A list on the way is looked
    // into through its inner container and its line rows, where its cells sit. Null for a null
    // root, an empty path or a name not found ("no node:%s" logged).
    eng::ui::Widget* getTouchNode(eng::ui::Widget* root) const;

    GuideCommand() = default;

protected:
    std::string _commandName;
    int _parentId = 0;  // masked, as the three ints below
    int _id = 0;
    std::string _textKeyStr;
    std::string _touchNodeName;
    std::string _conditionStr;
    bool _battlefieldCommand = false;
    std::string _saveFlag;
    bool _noviceGuide = false;
    int _touchAreaType = 0;
};
