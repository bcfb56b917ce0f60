/*
 * Calls Init on the listed controllers in turn, passing over empty references.
 */
#include "client/ravenshot/app/SerializeSceneManager.h"

void SerializeSceneManager::Start() {
    for (auto& controller : Controllers) {
        if (Initializable* c = controller.Get()) {
            engine::Task unused = c->Init({});
            (void)unused;
        }
    }
}
