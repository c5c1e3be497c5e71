// Iv_Titlebar: the dark bar on top of a floating window. Shows a caption,
// may carry a close box, posts a close request (quib/close_request.h) for
// itself on a close-box press or Escape, and drags its owner with button 1.
#pragma once

#include <allegro5/allegro.h>

#include <string>

#include "quib/widget.h"

class Iv_Titlebar : public quib::QUIBWidget {
 public:
  quib::QUIBWidget* owner = nullptr;  // moved (translate) while the bar is dragged; not owned
  std::string caption;
  ALLEGRO_COLOR fillColor = al_map_rgb(0, 0, 0);
  int closeBox = 0;       // bit 0: a close box at the right end
  bool dragging = false;
  int lastX = 0, lastY = 0;  // absolute pointer at the last drag step

  void draw(int x, int y) override;
  void mouseMove(int rx, int ry, int ax, int ay) override;
  void mouseDown(int rx, int ry, int ax, int ay, int button) override;
  void mouseUp(int rx, int ry, int ax, int ay, int button) override;
  void keyDown(int keycode) override;
  ~Iv_Titlebar() override = default;

 private:
  bool inCloseBox(int rx, int ry) const;
};
