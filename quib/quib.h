// The whole toolkit in one include: widget base and tree, dispatch, focus,
// key state, drawing and clipping, close requests.
#pragma once

#include "quib/close_request.h"
#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/focus.h"
#include "quib/keystate.h"
#include "quib/widget.h"
