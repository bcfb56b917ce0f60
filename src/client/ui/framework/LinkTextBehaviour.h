#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

// Makes the links of a rich-text label live: the link under the pointer takes the hover colour
// until the pointer leaves it, and a click opens the link's id as a web address.
class LinkTextBehaviour : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    // Scene data.
    bool doesColorChangeOnHover = true;
    engine::Color hoverColor{60.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f};

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    int CurrentLink() const { return pCurrentLink; }
    // One saved copy of the label's vertex colours per character of the highlighted link.
    const std::vector<std::vector<engine::Color32>>& SavedColors() const { return pOriginalVertexColors; }

    void OnPointerClick(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    // After the frame's updates, so the highlight follows where the pointer ended up.
    void LateUpdate() override;

private:
    // Recolours every visible character of the link with colourAt(character, vertex) and returns
    // the copies taken before each character changed.
    template <class ColourAt>
    std::vector<std::vector<engine::Color32>> ColourLink(int link, ColourAt colourAt);

    engine::Ref<engine::ui::Text> pLabel;
    int pCurrentLink = -1;
    std::vector<std::vector<engine::Color32>> pOriginalVertexColors;
};
