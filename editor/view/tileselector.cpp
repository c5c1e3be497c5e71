#include "editor/view/tileselector.h"

Iv_Tileselector* tileSelector = nullptr;
