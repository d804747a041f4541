#pragma once

// The checks' fields of the input window's beam, for what carries them outside the checks
// dialog (the sheet, the beam's file): those the dialog would open with over the beam now.

#include <optional>

#include "design/member_check.h"

class TF_Main;

// The dialog's kept fields with the section of a helper used since it last closed; nothing
// until the fields belong to the beam (the dialog closed over it, or a beam was opened), so
// that fields remembered from an earlier run go with no beam of this one unseen.
std::optional<beam::CheckTexts> beam_check_fields(const TF_Main& window);
