// The box shown when a structure edit is refused (internal to the structure edits).
#pragma once

// Shows "Error" / "Invalid input!" with `text` (defined in structure_rows.cpp).
void show_structure_refusal(const char* text);
