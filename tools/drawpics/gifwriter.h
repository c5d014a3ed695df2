// A small GIF89a writer for drawpics' animations: one global palette, every frame the whole
// picture, transparency through one palette index, looping forever.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <vector>

namespace gif {

struct Frame
{
    std::vector<uchar> indices; // one palette index a pixel, row after row
    int delay = 10;             // hundredths of a second
};

// Maps the picture to the palette's nearest colours; a pixel less than half opaque becomes
// transparent, the rest is laid over matte first (the colour the picture will stand on).
std::vector<uchar> toIndices(const QImage& image, const std::vector<QRgb>& palette, int transparent,
                             QRgb matte);

// The GIF file: at most 256 palette entries (the rest is padded), each frame disposed to the
// background (the transparent index) before the next is drawn.
QByteArray encode(int width, int height, const std::vector<QRgb>& palette, int transparent,
                  const std::vector<Frame>& frames);

} // namespace gif
