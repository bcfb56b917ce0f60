/*
 * Turns the object by the wheel axis times velocity, so 0.1 at 60 gives 6 degrees, multiplied on
 * the right to turn about its own axis.
 */
#include "client/devtools/RotatingCam.h"

#include "engine/GameObject.h"
#include "engine/ui/Input.h"

void RotatingCam::Update() {
    grades = engine::Quaternion::Euler({0.0f, engine::ui::Input::GetAxis("Mouse ScrollWheel") * velocity, 0.0f});
    engine::Transform& t = GetGameObject().GetTransform();
    grades2 = t.Rotation() * grades;
    t.SetRotation(grades2);
}
