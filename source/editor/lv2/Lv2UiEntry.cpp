// The LV2 editor's entry: filled in with the editor itself.
#include <lv2/ui/ui.h>

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t) { return nullptr; }
