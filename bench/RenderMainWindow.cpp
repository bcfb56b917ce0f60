// Drawing the main window at the phone's 1080 x 1920, as the play window does every frame; also
// reports the heap allocations made per frame once warmed up.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CountingAllocator.h"

#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"
#include "scenes/MainWindowBuilder.h"
#include "scenes/Widgets.h"

namespace {

// Arg 0: the window as the client shows it. Arg N: N full-screen pictures under it besides (a
// game's backgrounds and overlays), the screen's worst case of pixels painted per frame.
void BM_DrawMainWindow(benchmark::State& state) {
    engine::Device device;
    engine::Device::Scope scope(device);
    engine::Screen::Of(device).SetSize(1080, 1920);
    scenes::Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    for (int i = 0; i < state.range(0); ++i) {
        auto texture = std::make_shared<engine::Texture>(1080, 1920, engine::Color32{20, 40, 60, 200});
        ui.Fill("Layer" + std::to_string(i), canvas)
            .AddComponent<engine::ui::Image>()
            .SetSprite(engine::Sprite::FromTexture(std::move(texture)));
    }
    MainWindow& window = scenes::BuildMainWindow(device, canvas);
    window.GetGameObject().SetActive(true);
    // What a signed-up player's header shows.
    engine::ui::Driver driver(device);
    driver.Get<engine::ui::Text>("MainWindow/Header/UserName").SetText("player12345");
    driver.Get<engine::ui::Text>("MainWindow/Header/CountryName").SetText("DE");
    driver.Get<engine::ui::Text>("MainWindow/Header/AvailableMoney").SetText("<b>1,250.00</b> EUR");
    driver.Get<engine::ui::Image>("MainWindow/Header/UserImage")
        .SetSprite(scenes::SolidSprite("avatar", engine::Color32{200, 120, 40, 255}));
    engine::render::ScreenRenderer renderer;
    for (int i = 0; i < 3; ++i) renderer.Draw(device);

    long before = g_allocations.load();
    for (auto _ : state) renderer.Draw(device);
    long allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_DrawMainWindow)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
