/*
 * Converts points between world, viewport and screen space for a camera, and validates its
 * settings. Screen conversions scale by the pixel size and pass through viewport space, where
 * HalfExtent supplies the size of the view at a depth. The setters change nothing when they refuse
 * a value, so the projection code can rely on positive sizes and angles.
 */
#include "engine/ui/Camera.h"

#include <cmath>
#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Maths.h"
#include "engine/ui/Screen.h"

namespace engine {

Camera* Camera::Main() { return MainOf(Device::Current()); }

Camera* Camera::MainOf(Device& device) {
    for (Camera* camera : device.FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

bool Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        GetDevice().Log().Warning("Camera \"" + Name() + "\": orthographic size " + std::to_string(size) + " refused");
        return false;
    }
    _orthographicSize = size;
    return true;
}

bool Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        GetDevice().Log().Warning("Camera \"" + Name() + "\": field of view " + std::to_string(degrees) + " refused");
        return false;
    }
    _fieldOfView = degrees;
    return true;
}

bool Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Only the far plane needs the finite test, since a near plane below a finite far one is
    // finite itself.
    if (!(nearPlane > 0.0f && nearPlane < farPlane) || !std::isfinite(farPlane)) {
        GetDevice().Log().Warning("Camera \"" + Name() + "\": clip planes " + std::to_string(nearPlane) + " to " +
                                  std::to_string(farPlane) + " refused");
        return false;
    }
    _near = nearPlane;
    _far = farPlane;
    return true;
}

int Camera::PixelWidth() const { return _targetWidth > 0 ? _targetWidth : Screen::Of(GetDevice()).Width(); }
int Camera::PixelHeight() const { return _targetHeight > 0 ? _targetHeight : Screen::Of(GetDevice()).Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

bool Camera::SetTargetSize(int width, int height) {
    if (width < 1 || height < 1) return false;
    _targetWidth = width;
    _targetHeight = height;
    return true;
}

// Orthographic views ignore depth. In perspective, a 60 degree field at depth 10 gives a half
// height of 10 * tan(30°), about 5.77, and an aspect of 2 doubles that for the width.
Vec2 Camera::HalfExtent(float depth) const {
    float halfHeight = _orthographic ? _orthographicSize : depth * std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = HalfExtent(viewport.z);
    // Maps 0..1 to -1..1 around the centre: a viewport x of 0.75 becomes 0.5, half way to the
    // right edge.
    Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    // Undoes ViewportToWorldPoint in reverse order: the position is subtracted first, then the
    // rotation inverted.
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    Vec2 half = HalfExtent(local.z);
    // A point in the camera's own plane has no perspective projection; it lands at the centre.
    float x = half.x != 0.0f ? local.x / half.x : 0.0f;
    float y = half.y != 0.0f ? local.y / half.y : 0.0f;
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, _near});
    if (_orthographic) return Ray(onNear, GetTransform().Forward());
    // Perspective rays start on the near plane but point away from the camera's position. The near
    // distance is kept above 0, so the two points differ.
    return Ray(onNear, onNear - GetTransform().Position());
}

}  // namespace engine
