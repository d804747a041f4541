#include "ui/beam_checks.h"

#include "ui/U_Main.h"
#include "ui/check_settings.h"

std::optional<beam::CheckTexts> beam_check_fields(const TF_Main& window) {
    if (!window.checks_belong_to_beam)
        return std::nullopt;
    std::optional<beam::CheckTexts> texts = check_settings::kept();
    if (window.helper_section) {
        if (!texts)
            texts.emplace();
        texts->section = *window.helper_section;
    }
    return texts;
}
