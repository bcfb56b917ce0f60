#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/hosting/GamesWinningStatus.h"
#include "client/ui/framework/UiWindow.h"
#include "client/ui/history/RowTemplate.h"
#include "engine/Ref.h"

class GameEndShowConfig;
class TableItem;

namespace engine {
class RectTransform;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The result table of one finished group game: the game, the user's own result and one row per
// player, highest score first. Opened from a row of the game history; its exit goes back there.
class GameEndWindow : public UiWindow {
public:
    // Scene data.
    engine::Ref<engine::ui::Image> GameLogo;
    engine::Ref<engine::ui::Text> GameName;
    engine::Ref<engine::ui::Text> GameState;
    engine::Ref<engine::RectTransform> TableRoot;
    RowTemplate<::TableItem> TableItem;
    engine::Ref<engine::ui::Button> ExitButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;

    void OnExitButton();
    // Rebuilds the table from the request; without one it logs and keeps the table as it was.
    void InitTable(const GameEndShowConfig* showConfig);
    // The user's own result: "You won", "You lose", "Draw", or empty.
    static std::string GetWinString(GamesWinningStatus winningStatus);
    // Makes one more row when fewer than size exist.
    void CreteNewItem(std::size_t size);

    const std::vector<engine::Ref<::TableItem>>& TableItems() const { return _tableItems; }

private:
    void FitTable();

    std::vector<engine::Ref<::TableItem>> _tableItems;
};
