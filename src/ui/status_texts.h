// Every text of the status bar's second panel, and the Start button's two
// captions: written by the window, waited for by the programs that drive and test
// it. One copy of each, so that a text compared is the text written.
#pragma once

namespace status_text {

constexpr wchar_t kNoWindowChosen[] = L"Не выбрано окно Lineage II";
constexpr wchar_t kWindowChosen[] = L"Окно выбрано.";
// Stop's: the same words with no full stop.
constexpr wchar_t kStopped[] = L"Окно выбрано";
constexpr wchar_t kSearching[] = L"Поиск полосы ХП рыбы.";
constexpr wchar_t kBarFound[] = L"Полоса ХП рыбы найдена.";
constexpr wchar_t kBarNotFound[] = L"Полоса ХП рыбы НЕ найдена.";

// While fishing: how it goes, one text swapped for another as that changes.
constexpr wchar_t kFishing[] = L"Ловля";
constexpr wchar_t kFishingPaused[] = L"Ловля: окно игры не активно";
constexpr wchar_t kGameMinimised[] = L"Ловля: окно игры свёрнуто";
constexpr wchar_t kFishingOutOfView[] = L"Ловля: окно рыбалки не видно";
constexpr wchar_t kFishingCovered[] = L"Ловля: окно рыбалки закрыто другим окном";
constexpr wchar_t kFishingCoveredByUs[] = L"Ловля: окно Trawlex закрывает окно рыбалки";
constexpr wchar_t kButtonCovered[] = L"Ловля: кнопка умения закрыта другим окном";
// Short enough for the status panel's 382 pixels.
constexpr wchar_t kGameElevated[] =
    L"Ловля: игра от имени администратора — запустите Trawlex так же";

// Why fishing ended by itself.
constexpr wchar_t kGameClosed[] = L"Окно Lineage II закрыто.";
constexpr wchar_t kNoFishingWindow[] = L"Окно рыбалки не открылось после 10 забросов.";

}  // namespace status_text

namespace button_caption {

constexpr wchar_t kStart[] = L"Старт";
constexpr wchar_t kStop[] = L"Стоп";

}  // namespace button_caption
