/*
 * Quits the application on a button click; with no button set, only a call to Exit does.
 */
#include "client/devtools/ExitControl.h"

#include "engine/Device.h"
#include "engine/ui/Button.h"

void ExitControl::Awake() {
    if (Button) Button->onClick.AddListener(*this, [this] { Exit(); });
}

void ExitControl::Exit() { GetDevice().Quit(); }
