#pragma once
// Where the page area stands on the screen: centred, each offset (screen - page) div 2 with the
// division truncating toward zero, so that on a screen smaller than the page the offsets are
// negative and the page's edges lie outside the screen.
#include <QPoint>
#include <QSize>

namespace vantiro::runner {

QPoint PageAreaOrigin(const QSize& screen);

}  // namespace vantiro::runner
