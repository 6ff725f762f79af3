/*
 * Keeps quads and text runs in separate arrays, with `items` recording the order across both, so
 * an append or removal has to change the array, `items` and the count together.
 */
#include "platform/ui/UiDrawList.h"

namespace eng {

void UiDrawList::clear() {
    quads.clear();
    for (UiTextRun& t : texts)
        spareStrings_.push_back(std::move(t.text));
    texts.clear();
    items.clear();
    regions.clear();
    stats = UiStats{};
}

void UiDrawList::addQuad(UiQuad q) {
    // The index is the size before the push, which is where the new element lands.
    items.push_back(UiDrawItem{UiDrawItem::Kind::Quad, static_cast<std::uint32_t>(quads.size())});
    quads.push_back(std::move(q));
    ++stats.quads;
}

void UiDrawList::addText(UiTextRun t) {
    items.push_back(UiDrawItem{UiDrawItem::Kind::Text, static_cast<std::uint32_t>(texts.size())});
    texts.push_back(std::move(t));
    ++stats.texts;
}

// The returned reference holds only until the next change to `texts`, which may move the runs.
UiTextRun& UiDrawList::newText() {
    items.push_back(UiDrawItem{UiDrawItem::Kind::Text, static_cast<std::uint32_t>(texts.size())});
    UiTextRun& t = texts.emplace_back();
    if (!spareStrings_.empty()) {
        t.text = std::move(spareStrings_.back());
        spareStrings_.pop_back();
        t.text.clear();
    }
    ++stats.texts;
    return t;
}

void UiDrawList::dropLastText() {
    // Does nothing if a quad was added last.
    if (texts.empty() || items.empty() || items.back().kind != UiDrawItem::Kind::Text) return;
    spareStrings_.push_back(std::move(texts.back().text));
    texts.pop_back();
    items.pop_back();
    --stats.texts;
}

}  // namespace eng
