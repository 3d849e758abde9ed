#pragma once
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutLimits.h"

namespace eng::ui {

class Widget;

// What every property reader needs to know about the file being read.
struct ReadContext {
    std::string folder;  // the layout file's folder: image names are looked for there first
    int version = 0;     // layoutVersionInteger of the file's version text
    // Files older than 0.2.5.0 store no anchor: widgets sit on their centre, panels on their
    // bottom-left corner.
    bool oldAnchors = false;
};

// The option of that key, or a null value when absent; looked up without copying.
const Json::Value& optionValue(const Json::Value& options, const char* key);
float optionFloat(const Json::Value& options, const char* key, float fallback);
int optionInt(const Json::Value& options, const char* key, int fallback);
bool optionBool(const Json::Value& options, const char* key, bool fallback);
std::string optionString(const Json::Value& options, const char* key);

// "a.b.c.d" gives a*1000 + b*100 + c*10 + d; a text of 6 characters or fewer gives 0.
int layoutVersionInteger(const std::string& version);

// Fills one widget of its kind from the options of its record: the common properties first, then
// the kind's own. Registered under its name ("ButtonReader", "LayoutReader", ...).
class WidgetReader : public Ref {
public:
    virtual void setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context);

protected:
    WidgetReader() = default;
    void setCommonProps(Widget* widget, const Json::Value& options, const ReadContext& context);
};

// Builds a widget tree from a layout document: each record's widget is made from its class name,
// filled by the property reader of that class, then given its children. Subclasses decide how a
// class name becomes a widget and a reader, and which anchor rule applies.
class WidgetPropertiesReader {
public:
    virtual ~WidgetPropertiesReader() = default;

    // The root widget (autoreleased), or null with a message in error. A record holding a value
    // out of type or range (LayoutLimits.h) gives an empty widget of its class and a problem.
    Widget* createWidgetFromDocument(const LayoutDocument& doc, const std::string& folder, std::string& error);
    // The problems of the last document read, in tree order.
    const std::vector<LayoutProblem>& getProblems() const { return _problems; }

    virtual Widget* createGUI(const std::string& className) = 0;
    virtual WidgetReader* createReader(const std::string& readerName) = 0;
    virtual std::string getWidgetReaderClassName(const std::string& className) = 0;

protected:
    // True for the property set of files older than 0.2.5.0.
    virtual bool readsOldFiles() const = 0;

private:
    // place: where the record sits ("widgetTree/0/2"), for problems of a widget without a name.
    Widget* widgetFromRecord(const LayoutRecord& record, const std::string& place, const ReadContext& context,
                             std::string& error);
    // One reader per name for the whole tree.
    WidgetReader* readerFor(const std::string& className);

    RefStringMap<WidgetReader> _readers;
    std::vector<LayoutProblem> _problems;
};

}  // namespace eng::ui
