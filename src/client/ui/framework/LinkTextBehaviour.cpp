/*
 * Checks once per frame which link lies under the pointer and recolours the label's mesh vertices
 * when that changes. ColourLink does the writing in both directions: with the hover colour it
 * returns copies of the old colours, and with those copies it puts them back. A click looks up its
 * own link from the event position and does not depend on the highlight.
 */
#include "client/ui/framework/LinkTextBehaviour.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/ui/Application.h"
#include "engine/ui/Input.h"

namespace {
constexpr std::size_t kVerticesPerCharacter = 4;
}  // namespace

void LinkTextBehaviour::Awake() { pLabel = GetComponent<engine::ui::Text>(); }

void LinkTextBehaviour::LateUpdate() {
    engine::ui::Text* label = pLabel.Get();
    if (!label) return;
    const int underPointer = label->FindLink(engine::ui::Input::MousePosition());

    // The old link is restored before a new one is coloured, since both use the same saved copies.
    if (pCurrentLink != -1 && pCurrentLink != underPointer) {
        const std::vector<std::vector<engine::Color32>> saved = std::move(pOriginalVertexColors);
        ColourLink(pCurrentLink, [&saved](std::size_t character, std::size_t vertex) -> const engine::Color32* {
            // With hover colouring off nothing was saved, so this gives null throughout and the
            // colours stay as they are.
            return character < saved.size() && vertex < saved[character].size() ? &saved[character][vertex] : nullptr;
        });
        pOriginalVertexColors.clear();
        pCurrentLink = -1;
    }

    if (underPointer != -1 && underPointer != pCurrentLink) {
        pCurrentLink = underPointer;
        if (doesColorChangeOnHover) {
            const engine::Color32 hover =
                engine::Color32::FromFloats(hoverColor.r, hoverColor.g, hoverColor.b, hoverColor.a);
            pOriginalVertexColors = ColourLink(pCurrentLink, [&hover](std::size_t, std::size_t) { return &hover; });
        }
    }
}

void LinkTextBehaviour::OnPointerClick(engine::ui::PointerEventData& data) {
    engine::ui::Text* label = pLabel.Get();
    if (!label) return;
    const int link = label->FindLink(data.position);
    if (link < 0 || static_cast<std::size_t>(link) >= label->Links().size()) return;
    // The application opens web and mail addresses only and logs anything else: ids come from
    // server messages.
    engine::Application::Of(GetDevice()).OpenURL(label->Links()[static_cast<std::size_t>(link)].id);
}

template <class ColourAt>
std::vector<std::vector<engine::Color32>> LinkTextBehaviour::ColourLink(int link, ColourAt colourAt) {
    std::vector<std::vector<engine::Color32>> saved;
    engine::ui::Text* label = pLabel.Get();
    // The text may have changed since the link was highlighted.
    if (!label || link < 0 || static_cast<std::size_t>(link) >= label->Links().size()) return saved;
    const engine::text::RichTextLink& target = label->Links()[static_cast<std::size_t>(link)];
    std::vector<engine::Color32>& colors = label->MeshColors();
    for (std::size_t i = 0; i < target.characterCount; ++i) {
        const std::size_t character = target.firstCharacter + i;
        // Copied before the visibility test so that saved[i] always belongs to the link's
        // character i. Copy i already holds the new colour for earlier characters, but the
        // vertices of character i are still untouched in it, and only those are read back.
        saved.push_back(colors);
        if (!label->Parsed().IsVisibleCharacter(character)) continue;
        // Character 5, for example, owns vertices 20 to 23.
        const std::size_t first = character * kVerticesPerCharacter;
        for (std::size_t vertex = first; vertex < first + kVerticesPerCharacter && vertex < colors.size(); ++vertex) {
            if (const engine::Color32* colour = colourAt(i, vertex)) colors[vertex] = *colour;
        }
    }
    label->UpdateVertexData();
    return saved;
}
