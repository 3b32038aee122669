/*
 * Handles the retry tap: once the connection is back, it hides the popup, clears the UI's
 * IsBlockConnection flag and calls the Firebase status check again.
 */
#include "ui/ConnectionView.h"

#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "services/SDKManager.h"
#include "ui/UIManager.h"

void ConnectionView::OnClickRetry() {
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsConnected()) return;   // still offline: the popup stays
    OnClickHide(true);
    if (UIManager* ui = UIManager::Instance()) ui->IsBlockConnection = false;
    QuillmoorSDK::SDKManager::CheckFirebaseStatus();
}
