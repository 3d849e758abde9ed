/*
 * Turns a layout file into a widget tree: the name is resolved, the content loaded and parsed into
 * a LayoutDocument, and a property reader chosen by the document's version builds the widgets. The
 * binary and JSON paths load and parse differently, then meet in buildTree, which logs problems
 * and records the design size. One shared object does this, and its constructor registers the
 * classes before it can read anything. It keeps the last folder and the design sizes between
 * reads.
 */
#include "UI/KelGUIReader.h"

#include <cstdio>

#include "UI/KelButton.h"
#include "UI/KelCheckBox.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelAtlas.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "UI/KelLoadingBar.h"
#include "UI/KelPageView.h"
#include "UI/KelScrollView.h"
#include "UI/KelSlider.h"
#include "UI/KelTextField.h"
#include "UI/KelWidgetPropertiesReader.h"
#include "UI/Trigger/TInfo.h"
#include "Utils/Utils.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"
#include "engine/ui/WidgetReaders.h"

namespace {

// Null until the first shareReader and again after purge; a reader made after a purge starts with
// no stored design sizes.
KelGUIReader* sharedReader = nullptr;

// Versions before 0.2.5.0 have no binary form and use the old property set in JSON.
constexpr int kFirstCurrentVersion = 250;

// The game's widget classes, by the class names the layouts are read into. A TInfo registers
// itself when made; a name already known keeps its first entry.
void registerWidgetClasses() {
    TInfo("KelLabel", &KelLabel::createInstance);
    TInfo("KelLabelAtlas", &KelLabelAtlas::createInstance);
    TInfo("KelPageView", &KelPageView::createInstance);
    TInfo("KelSlider", &KelSlider::createInstance);
    TInfo("KelButton", &KelButton::createInstance);
    TInfo("KelTextField", &KelTextField::createInstance);
    TInfo("KelLoadingBar", &KelLoadingBar::createInstance);
    TInfo("KelScrollView", &KelScrollView::createInstance);
    TInfo("KelListView", &KelListView::createInstance);
    TInfo("KelImageView", &KelImageView::createInstance);
    TInfo("KelCheckBox", &KelCheckBox::createInstance);
    TInfo("KelLabelBMFont", &KelLabelBMFont::createInstance);
    TInfo("KelLayout", &KelLayout::createInstance);
}

// The widget classes are known from the moment the library is loaded.
const bool widgetClassesRegistered = (registerWidgetClasses(), true);

// Runs in the reader's constructor, so after a purge the next shareReader registers everything
// again.
void registerClasses() {
    TInfo("ButtonReader", &eng::ui::ButtonReader::createInstance);
    TInfo("CheckBoxReader", &eng::ui::CheckBoxReader::createInstance);
    TInfo("SliderReader", &eng::ui::SliderReader::createInstance);
    TInfo("ImageViewReader", &eng::ui::ImageViewReader::createInstance);
    TInfo("LoadingBarReader", &eng::ui::LoadingBarReader::createInstance);
    TInfo("LabelAtlasReader", &eng::ui::LabelAtlasReader::createInstance);
    TInfo("LabelReader", &eng::ui::LabelReader::createInstance);
    TInfo("LabelBMFontReader", &eng::ui::LabelBMFontReader::createInstance);
    TInfo("TextFieldReader", &eng::ui::TextFieldReader::createInstance);
    TInfo("LayoutReader", &eng::ui::LayoutReader::createInstance);
    TInfo("PageViewReader", &eng::ui::PageViewReader::createInstance);
    TInfo("ScrollViewReader", &eng::ui::ScrollViewReader::createInstance);
    TInfo("ListViewReader", &eng::ui::ListViewReader::createInstance);
    // Again here, so a factory emptied since the library loaded knows the widgets too.
    registerWidgetClasses();
}

}  // namespace

KelGUIReader* KelGUIReader::shareReader() {
    if (!sharedReader) sharedReader = new KelGUIReader();
    return sharedReader;
}

void KelGUIReader::purge() {
    // Deleting null does nothing, so purge may come before the first shareReader or twice in a
    // row. Pointers taken from shareReader earlier are dead afterwards.
    delete sharedReader;
    sharedReader = nullptr;
}

KelGUIReader::KelGUIReader() { registerClasses(); }

int KelGUIReader::getVersionInteger(const char* version) {
    // A text too short to be a version counts as 0, so a binary file with one is refused and a
    // JSON file goes to the old property reader.
    int value = eng::ui::layoutVersionInteger(version ? version : "");
    Utils::logV("iversion %d", value);
    return value;
}

void KelGUIReader::storeFileDesignSize(const char* fileName, const eng::Size& size) {
    if (!fileName) return;
    // The key is the name as the caller gave it, not the full path, so getFileDesignSize must be
    // asked with the same spelling. Reading a file again replaces its entry. 960 by 640 is kept as
    // "{960.000000,640.000000}".
    _fileDesignSizes[fileName] = Utils::formatString("{%f,%f}", size.width, size.height);
}

eng::Size KelGUIReader::getFileDesignSize(const char* fileName) const {
    // A null name takes the same way out as an unknown one, so a zero size means that nothing is
    // recorded.
    auto it = fileName ? _fileDesignSizes.find(fileName) : _fileDesignSizes.end();
    if (it == _fileDesignSizes.end()) return eng::Size::ZERO;
    float width = 0, height = 0;
    if (std::sscanf(it->second.c_str(), "{%f,%f}", &width, &height) != 2) return eng::Size::ZERO;
    return eng::Size(width, height);
}

void KelGUIReader::rememberFolder(const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    // The slash stays on, so an image name can be appended directly: "layouts/home.json" has its
    // slash at 7 and gives the first 8 characters, "layouts/". A path without a slash gives an
    // empty folder.
    _filePath = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
}

eng::ui::Widget* KelGUIReader::widgetFromBinaryFile(const char* fileName) {
    if (!fileName) return nullptr;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fileName);
    std::vector<unsigned char> bytes = files->getDataFromFile(fullPath);
    if (fullPath.empty() || bytes.empty()) {
        Utils::logE("read binary file[%s] error!", fileName);
        return nullptr;
    }
    // Set once the bytes are in hand, so a failed load keeps the previous folder, and before
    // buildTree, which hands _filePath to the property reader.
    rememberFolder(fullPath);
    eng::ui::LayoutDocument doc;
    std::string error;
    if (!eng::ui::layoutFromBinary(bytes.data(), bytes.size(), doc, error)) {
        Utils::logE("%s: %s", fileName, error.c_str());
        return nullptr;
    }
    if (getVersionInteger(doc.version.c_str()) < kFirstCurrentVersion) {
        Utils::logE("You current studio doesn't support binary format, please upgrade to the latest version!");
        return nullptr;
    }
    KelWidgetPropertiesReader0300 reader;
    return buildTree(fileName, doc, reader);
}

eng::ui::Widget* KelGUIReader::buildTree(const char* fileName, const eng::ui::LayoutDocument& doc,
                                         eng::ui::WidgetPropertiesReader& reader) {
    std::string error;
    eng::ui::Widget* widget = reader.createWidgetFromDocument(doc, _filePath, error);
    // Logged before the null check, so the problems found on the way are reported even when no
    // tree comes out.
    for (const eng::ui::LayoutProblem& problem : reader.getProblems())
        Utils::logE("%s: %s", fileName, problem.describe().c_str());
    if (!widget) {
        Utils::logE("%s: %s", fileName, error.c_str());
        return nullptr;
    }
    eng::ui::LayoutProblem problem;
    // A bad design size does not cost the caller the tree: it is returned, but no size is stored,
    // and an earlier entry under this name stays.
    if (eng::ui::findDesignSizeProblem(doc, problem)) {
        Utils::logE("%s: %s", fileName, problem.describe().c_str());
        return widget;
    }
    storeFileDesignSize(fileName, doc.designSize);
    return widget;
}

eng::ui::Widget* KelGUIReader::widgetFromJsonFile(const char* fileName) {
    if (!fileName) return nullptr;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fileName);
    std::string text = fullPath.empty() ? std::string() : files->getStringFromFile(fullPath);
    if (text.empty()) {
        Utils::logE("read json file[%s] error!\n", fileName);
        return nullptr;
    }
    rememberFolder(fullPath);
    eng::ui::LayoutDocument doc;
    std::string error;
    if (!eng::ui::layoutFromJsonText(text, doc, error)) {
        Utils::logE("GetParseError %s\n", error.c_str());
        return nullptr;
    }
    if (getVersionInteger(doc.version.c_str()) >= kFirstCurrentVersion) {
        KelWidgetPropertiesReader0300 reader;
        return buildTree(fileName, doc, reader);
    }
    KelWidgetPropertiesReader0250 reader;
    return buildTree(fileName, doc, reader);
}
