/*
 * Copies the main camera's rotation on LateUpdate; without a camera nothing changes.
 */
#include "zoo/FacesCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void FacesCamera::LateUpdate() {
    if (engine::Camera* camera = engine::Camera::Main()) transform()->SetRotation(camera->transform()->Rotation());
}
