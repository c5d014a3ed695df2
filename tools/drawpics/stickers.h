// The sticker album's pictures and the skin's header pictures.
#pragma once

#include <QString>

// Every sticker in colour and grey, large and small, the strip's arrows and new.gif into
// stickerFolder; pic_main.png and pic_stickers.png into skinFolder. Reads new.gif back and fails
// when the decoder does not see what was drawn.
bool drawStickers(const QString& stickerFolder, const QString& skinFolder);

// Whether the GIF file decodes frame by frame, delay by delay, to the animation drawn now.
bool checkNewGif(const QString& file);
