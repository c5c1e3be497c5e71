// The input state around modal boxes: native message boxes and file
// choosers, the input boxes drawn in the window, the quick reference.
//
// While a box is up, the keys released and the buttons let go in it never
// reach the toolkit, which would go on believing them held: Ctrl stuck after
// Ctrl+N turns a plain S into Save, a stroke begun before the box goes on
// painting after it. So every box is opened after before_modal_box() and
// closed before after_modal_box().
#pragma once

// Ends every drag, stroke and marquee as if its button had been released,
// and forgets every held key.
void before_modal_box();
// Ends what a press in the box may have started, forgets every held key,
// then takes the modifiers (Shift, Ctrl, Alt, AltGr) and Space that are
// really held from the X server.
void after_modal_box();
