/*
 * Fills one player's row from the session message and works out the prize text, which depends on
 * the player's status and, for a tie, on an exact decimal division.
 */
#include "client/ui/history/TableItem.h"

#include <cmath>
#include <utility>

#include "client/ui/framework/ImageUtility.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The shortest exact quotient: 10 / 4 is 2.5, 1.80 / 2 is 0.90; one that never ends stops at the
// largest scale.
std::optional<engine::Decimal> ExactShare(const engine::Decimal& total, std::int32_t parts) {
    const engine::Decimal divisor(parts);
    // 10 / 4 starts at scale 0, where no whole share times 4 gives 10 back, and stops at scale 1
    // with 2.5. Starting at the total's own scale keeps the last 0 of 0.90.
    for (int scale = total.Scale(); scale <= engine::Decimal::MaxScale; ++scale) {
        std::optional<engine::Decimal> share = total.Divide(divisor, scale);
        if (!share) return std::nullopt;
        std::optional<engine::Decimal> back = share->Multiply(parts);
        if (back && *back == total) return share;
    }
    return total.Divide(divisor, engine::Decimal::MaxScale);
}

void ShowPicture(const engine::Ref<engine::ui::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // Without a sprite the image's object is switched off. The test has to come before the move
    // below, which empties the pointer.
    image->GetGameObject().SetActive(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

}  // namespace

void TableItem::Initiate(int rank, const GroupGameUserSessionMessage& user, const engine::Decimal& prize,
                         std::int32_t roomSize, std::shared_ptr<const engine::Sprite> flag) {
    if (Rank) Rank->SetText(user.WinningStatus == GamesWinningStatus::Tie ? "1" : std::to_string(rank));
    if (UserName) UserName->SetText(user.UserName.value_or(""));
    if (Score) {
        // A score from -10 down to (not including) -11 is the mark of a player who never played.
        Score->SetText(std::trunc(user.Score) == -10.0 ? "Auto Loss"
                                                       : engine::text::NumberFormat::ToString(user.Score));
    }
    const bool hasPicture = user.Picture && !user.Picture->empty();
    ShowPicture(Icon, hasPicture ? ImageUtility::GetSpriteFromByte(*user.Picture) : nullptr);
    ShowPicture(Flag, std::const_pointer_cast<engine::Sprite>(std::move(flag)));
    // The room size serves as the number of tied players: a tie for 1.80 in a room of 2 shows
    // 0.90.
    if (Prize) Prize->SetText(CalculatePrize(prize, user.WinningStatus, roomSize));
    if (GameEnd) GameEnd->SetText(user.Ended ? "Yes" : "No");
    if (CurrentUser) CurrentUser->GetGameObject().SetActive(user.CurrentUser);
}

std::string TableItem::CalculatePrize(const engine::Decimal& totalPrize, GamesWinningStatus status,
                                      std::int32_t numOfTie) {
    switch (status) {
        case GamesWinningStatus::Win:
            return totalPrize.ToString();
        case GamesWinningStatus::Tie:
            // Keeps a count of 0 or less away from the division; that case, like a share that
            // cannot be formed, ends in "0".
            if (numOfTie > 0) {
                if (std::optional<engine::Decimal> share = ExactShare(totalPrize, numOfTie)) return share->ToString();
            }
            return "0";
        default:
            return "0";
    }
}
