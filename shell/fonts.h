// The four text fonts, all from one TrueType file.
#pragma once

// Loads `font` (16 px) and the three help fonts (9, 13, 16 px) from
// "font.ttf" in the working directory. When that file is missing or unusable a
// message goes to standard error and the desktop's sans face, as fontconfig
// picks it, is used instead.
// Returns false, after telling the user in a message box, when no font at all
// could be loaded; the program then exits.
bool load_fonts();

// help_font = big, small or tiny help font by the display's size.
void choose_help_font();
