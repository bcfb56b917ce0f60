/*
 * Hides one panel and then shows the other, skipping whichever is unset.
 */
#include "client/ui/account/AvatarOpenScript.h"

#include "engine/GameObject.h"

void AvatarOpenScript::OnClickButton() {
    if (ToDisable) ToDisable->SetActive(false);
    if (ToEnable) ToEnable->SetActive(true);
}
