#include "ui/LoadErrorView.h"

#include "core/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LoadErrorView::Configure(const Settings& settings) { _settings = settings; }

void LoadErrorView::SetInfo(const LevelLoadFailure& failure) {
    LocalizedText::Set(_settings._textTitle.Get(), TextKeys::LOAD_ERROR_TITLE, failure.level);
    // The file, field and message as the content tools word them (in English, like the log):
    // whoever fixes the file needs them exactly.
    std::string detail = failure.file.empty() ? std::string() : failure.file + "\n";
    if (!failure.field.empty()) detail += failure.field + ": ";
    LocalizedText::SetPlain(_settings._textDetail.Get(), detail + failure.message);
    if (_settings._btnBack) _settings._btnBack->SetActive(failure.level > 1);
    OnShow();
}

void LoadErrorView::OnClickRetry() {
    if (!IsAllowClick) return;
    OnClickHide(false);
    if (RaceManager* race = RaceManager::Instance()) race->LoadLevel();
}

void LoadErrorView::OnClickBack() {
    if (!IsAllowClick) return;
    OnClickHide(false);
    if (RaceManager* race = RaceManager::Instance()) race->LoadLastLoadableLevel();
}
