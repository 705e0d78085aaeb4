/*
 * Forwards view calls that set texts and sprites to the formatter and to ToolMgr.
 */
#include "game/foundation/Util.h"

#include <span>

#include "engine/ui/Text.h"
#include "game/foundation/ToolMgr.h"

void Util::SetText(engine::Text* text, std::string_view str, std::initializer_list<FormatArg> objs) {
    if (text == nullptr) return;
    // The span only views objs, whose values stay alive until this call returns.
    text->SetText(TextFormat::FormatList(str, std::span<const FormatArg>(objs.begin(), objs.size())));
}

void Util::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool setNative) {
    ToolMgr::SetSprite(image, spriteName, atlasName, setNative);
}
