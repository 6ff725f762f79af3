#include "platform/ui/UiDrawList.h"

namespace eng {

void UiDrawList::clear() {
    quads.clear();
    texts.clear();
    items.clear();
    stats = UiStats{};
}

void UiDrawList::addQuad(UiQuad q) {
    items.push_back(UiDrawItem{UiDrawItem::Kind::Quad, static_cast<std::uint32_t>(quads.size())});
    quads.push_back(std::move(q));
    ++stats.quads;
}

void UiDrawList::addText(UiTextRun t) {
    items.push_back(UiDrawItem{UiDrawItem::Kind::Text, static_cast<std::uint32_t>(texts.size())});
    texts.push_back(std::move(t));
    ++stats.texts;
}

}  // namespace eng
