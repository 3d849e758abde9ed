/*
 * Copies the options of a layout record into widgets, with one reader class per widget kind. Each
 * setPropsFromOptions() applies the common properties first, then casts the widget to its kind and
 * sets what only that kind has; if the cast fails, the widget keeps just the common part. Small
 * helpers supply defaults for absent options, and readPanel() is shared by the kinds that build on
 * Layout. The readers hold no state of their own, and the order of the setter calls matters where
 * one setting shapes the next.
 */
#include "engine/ui/WidgetReaders.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng::ui {

namespace {

// Makes a reader that is already autoreleased, so a caller that wants to keep it must retain it.
// When memory runs out, the nothrow form gives null instead of an exception.
template <class R>
Ref* makeReader() {
    R* reader = new (std::nothrow) R();
    if (reader) reader->autorelease();
    return reader;
}

std::string text(const Json::Value& options, const char* key) { return optionString(options, key); }
float number(const Json::Value& options, const char* key, float fallback = 0.0f) {
    return optionFloat(options, key, fallback);
}
bool flag(const Json::Value& options, const char* key, bool fallback = false) { return optionBool(options, key, fallback); }
// The default of 255 means that a colour with no channels in the file is white, and an absent
// opacity is full.
uint8_t byte(const Json::Value& options, const char* key, int fallback = 255) {
    return static_cast<uint8_t>(optionInt(options, key, fallback));
}

// Each absent part reads as 0, so a record without insets gives an empty rectangle.
Rect capInsets(const Json::Value& options) {
    return Rect(number(options, "capInsetsX"), number(options, "capInsetsY"), number(options, "capInsetsWidth"),
                number(options, "capInsetsHeight"));
}

void readPanel(Layout* panel, const Json::Value& options, const ReadContext& context) {
    // The scale-9 flag and the insets go in before the image, so they are already in place when it
    // loads. The button, image and loading bar readers keep the same order.
    panel->setBackGroundImageScale9Enabled(flag(options, "backGroundScale9Enable"));
    panel->setBackGroundImageCapInsets(capInsets(options));
    panel->setBackGroundImage(text(options, "backGroundImage"), context.folder);
    // The comparison narrows the option to 0 or 1 before the cast: only 1 selects the second type,
    // while 0, 2 or an absent key gives the first.
    panel->setBackGroundColorType(static_cast<LayoutBackGroundColorType>(optionInt(options, "colorType", 0) == 1));
    panel->setBackGroundColor(Color3B(byte(options, "bgColorR"), byte(options, "bgColorG"), byte(options, "bgColorB")));
    panel->setBackGroundColorOpacity(byte(options, "bgColorOpacity"));
    // An absent key keeps the panel's present clipping, so a kind that clips from the start goes
    // on clipping.
    panel->setClippingEnabled(flag(options, "clipAble", panel->isClippingEnabled()));
}

ScrollDirection direction(const Json::Value& options) {
    // The range is checked before the cast so that no value outside 0 to 3 becomes a direction: 4
    // or -1 falls back to Vertical. An absent key reads as 1.
    int value = optionInt(options, "direction", 1);
    return value >= 0 && value <= 3 ? static_cast<ScrollDirection>(value) : ScrollDirection::Vertical;
}

}  // namespace

// Defines the static factory of one reader class. A new reader needs a line in the list below as
// well as its own setPropsFromOptions().
#define ENG_READER_INSTANCE(Name) \
    Ref* Name::createInstance() { return makeReader<Name>(); }

ENG_READER_INSTANCE(LayoutReader)
ENG_READER_INSTANCE(ScrollViewReader)
ENG_READER_INSTANCE(ListViewReader)
ENG_READER_INSTANCE(PageViewReader)
ENG_READER_INSTANCE(ButtonReader)
ENG_READER_INSTANCE(CheckBoxReader)
ENG_READER_INSTANCE(ImageViewReader)
ENG_READER_INSTANCE(LabelReader)
ENG_READER_INSTANCE(LabelBMFontReader)
ENG_READER_INSTANCE(LabelAtlasReader)
ENG_READER_INSTANCE(LoadingBarReader)
ENG_READER_INSTANCE(SliderReader)
ENG_READER_INSTANCE(TextFieldReader)

#undef ENG_READER_INSTANCE

void LayoutReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    if (auto* panel = dynamic_cast<Layout*>(widget)) readPanel(panel, options, context);
}

void ScrollViewReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* view = dynamic_cast<ScrollView*>(widget);
    if (!view) return;
    readPanel(view, options, context);
    view->setDirection(direction(options));
    view->setBounceEnabled(flag(options, "bounceEnable"));
    // Set after setCommonProps() has sized the view and after the direction is known. Absent sizes
    // are passed on as 0.
    view->setInnerContainerSize(Size(number(options, "innerWidth"), number(options, "innerHeight")));
}

void ListViewReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* list = dynamic_cast<ListView*>(widget);
    if (!list) return;
    readPanel(list, options, context);
    list->setDirection(direction(options));
    list->setBounceEnabled(flag(options, "bounceEnable"));
    // A list takes a gap between items here and, unlike the scroll view above, reads no inner size
    // from the file.
    list->setItemsMargin(number(options, "itemMargin"));
}

void PageViewReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    // Pages take the panel options only; a direction or bounce setting in the record is not read.
    if (auto* pages = dynamic_cast<PageView*>(widget)) readPanel(pages, options, context);
}

void ButtonReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* button = dynamic_cast<Button*>(widget);
    if (!button) return;
    button->setScale9Enabled(flag(options, "scale9Enable"));
    button->setCapInsets(capInsets(options));
    // A state whose key is absent is passed as an empty name. The folder goes along so that images
    // beside the layout file are found first.
    button->loadTextures(text(options, "normal"), text(options, "pressed"), text(options, "disabled"), context.folder);
    button->setTitleFontName(text(options, "fontName"));
    button->setTitleFontSize(number(options, "fontSize", 20.0f));
    button->setTitleColor(Color3B(byte(options, "textColorR"), byte(options, "textColorG"), byte(options, "textColorB")));
    // The title comes last, when its font, size and colour are already set.
    button->setTitleText(text(options, "text"));
}

void CheckBoxReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* box = dynamic_cast<CheckBox*>(widget);
    if (!box) return;
    // Mind the argument order: box, selected box, cross, then the disabled box and the disabled
    // cross. All five are strings, so a swapped pair would compile without a warning.
    box->loadTextures(text(options, "backGroundBox"), text(options, "backGroundBoxSelected"),
                      text(options, "frontCross"), text(options, "backGroundBoxDisabled"),
                      text(options, "frontCrossDisabled"), context.folder);
    // Set once the textures are loaded; a box without this key starts unselected.
    box->setSelectedState(flag(options, "selectedState"));
}

void ImageViewReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* image = dynamic_cast<ImageView*>(widget);
    if (!image) return;
    image->setScale9Enabled(flag(options, "scale9Enable"));
    image->setCapInsets(capInsets(options));
    image->loadTexture(text(options, "fileName"), context.folder);
}

void LabelAtlasReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* atlas = dynamic_cast<TextAtlas*>(widget);
    if (!atlas) return;
    // The atlas gets everything in one call, since the text can only be drawn with the map, the
    // cell size and the first character known. startCharMap must be a JSON string; a number there
    // reads as an empty string.
    atlas->setProperty(text(options, "stringValue"), text(options, "charMapFile"), number(options, "itemWidth"),
                       number(options, "itemHeight"), text(options, "startCharMap"), context.folder);
}

void LoadingBarReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (!bar) return;
    bar->setScale9Enabled(flag(options, "scale9Enable"));
    bar->setCapInsets(capInsets(options));
    bar->loadTexture(text(options, "texture"), context.folder);
    // These numbers differ from the scroll directions above: only 1 means Right, and everything
    // else, absent included, means Left.
    bar->setDirection(optionInt(options, "direction", 0) == 1 ? LoadingBarDirection::Right : LoadingBarDirection::Left);
    // A bar without the key starts full. The value is read as a float, so 12.5 is kept.
    bar->setPercent(number(options, "percent", 100.0f));
}

void SliderReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* slider = dynamic_cast<Slider*>(widget);
    if (!slider) return;
    slider->loadBarTexture(text(options, "barFileName"), context.folder);
    slider->loadProgressBarTexture(text(options, "progressBarFileName"), context.folder);
    slider->loadSlidBallTextures(text(options, "ballNormal"), text(options, "ballPressed"),
                                 text(options, "ballDisabled"), context.folder);
    // Unlike the loading bar, the slider reads a whole number and starts at 0: 12.5 is not an int,
    // so it also gives 0.
    slider->setPercent(optionInt(options, "percent", 0));
}

void LabelReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* label = dynamic_cast<Text*>(widget);
    if (!label) return;
    label->setFontName(text(options, "fontName"));
    label->setFontSize(number(options, "fontSize", 20.0f));
    label->setTextAreaSize(Size(number(options, "areaWidth"), number(options, "areaHeight")));
    // The remainder folds larger numbers back onto the three alignments: 0, 1 and 2 pass
    // unchanged, and 4 becomes 1.
    label->setTextHorizontalAlignment(static_cast<TextHAlignment>(optionInt(options, "hAlignment", 0) % 3));
    label->setTextVerticalAlignment(static_cast<TextVAlignment>(optionInt(options, "vAlignment", 0) % 3));
    // The text follows the font, area and alignment, so it is set with all of them in place.
    label->setText(text(options, "text"));
}

void LabelBMFontReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* label = dynamic_cast<TextBMFont*>(widget);
    if (!label) return;
    // The font file goes first, because the glyphs for the text come from it.
    label->setFntFile(text(options, "fileName"), context.folder);
    label->setText(text(options, "text"));
}

void TextFieldReader::setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) {
    setCommonProps(widget, options, context);
    auto* field = dynamic_cast<TextField*>(widget);
    if (!field) return;
    field->setFontName(text(options, "fontName"));
    field->setFontSize(number(options, "fontSize", 20.0f));
    field->setPlaceHolder(text(options, "placeHolder"));
    field->setMaxLengthEnabled(flag(options, "maxLengthEnable"));
    // The limit is stored even when its flag is off, so code can switch it on later. The default
    // of 10 matches the field's own initial value.
    field->setMaxLength(optionInt(options, "maxLength", 10));
    field->setPasswordEnabled(flag(options, "passwordEnable"));
    // The text goes in last, so the place-holder, the length limit and the password setting
    // already hold when the field receives it.
    field->setText(text(options, "text"));
}

}  // namespace eng::ui
