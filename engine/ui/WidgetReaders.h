#pragma once
#include "engine/ui/WidgetPropertiesReader.h"

namespace eng::ui {

// The property readers of the widget kinds, one per class name of the layout files (see
// assets/layouts/FORMAT.md for the keys). Each reads the common properties first. createInstance()
// hands out a new autoreleased reader, for registration by name.
#define ENG_WIDGET_READER(Name)                                                                       \
    class Name : public WidgetReader {                                                                \
    public:                                                                                           \
        static Ref* createInstance();                                                                 \
        void setPropsFromOptions(Widget* widget, const Json::Value& options, const ReadContext& context) override; \
    }

ENG_WIDGET_READER(LayoutReader);
ENG_WIDGET_READER(ScrollViewReader);
ENG_WIDGET_READER(ListViewReader);
ENG_WIDGET_READER(PageViewReader);
ENG_WIDGET_READER(ButtonReader);
ENG_WIDGET_READER(CheckBoxReader);
ENG_WIDGET_READER(ImageViewReader);
ENG_WIDGET_READER(LabelReader);
ENG_WIDGET_READER(LabelBMFontReader);
ENG_WIDGET_READER(LabelAtlasReader);
ENG_WIDGET_READER(LoadingBarReader);
ENG_WIDGET_READER(SliderReader);
ENG_WIDGET_READER(TextFieldReader);

#undef ENG_WIDGET_READER

}  // namespace eng::ui
