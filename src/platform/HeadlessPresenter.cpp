#include "platform/HeadlessPresenter.h"

namespace ui {

void HeadlessPresenter::Repaint(TImage& image) {
  ++repaints;
  if (onRepaint) onRepaint(image);
}

}  // namespace ui
