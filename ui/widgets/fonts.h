#pragma once

class QFont;

// The windows' face at a pixel height. The designed face is rarely installed outside Japan,
// so it falls back to IPA Gothic and then to any Japanese face: never boxes instead of kana.
QFont ui_font(int pixels, bool bold = false);
