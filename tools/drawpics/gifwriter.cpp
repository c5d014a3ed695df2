/*
 * Turns images into palette indices and writes them as an endlessly looping animated GIF. A caller
 * first runs toIndices on each picture, then hands the resulting frames to encode, with the same
 * palette and transparent index both times. encode writes the header and colour table once, then
 * for each frame a control block, a descriptor and the pixels, which compress packs through a
 * CodeWriter. Each frame covers the full canvas, so its indices must number width * height.
 */
#include "gifwriter.h"

#include <limits>

namespace gif {

namespace {

// GIF numbers are little-endian: 300 becomes the bytes 0x2c, 0x01.
void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Packs variable-width codes, least significant bit first, into sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}

    void put(int code, int width)
    {
        // At most 7 bits are left from the previous call and a code adds at most 12, so 32 bits
        // are ample.
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(uchar(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // Must be called once after the last code, since nothing else writes the remaining bits and
    // the unfilled block. The closing zero is an empty block, which ends the image data.
    void finish()
    {
        if (m_count > 0)
            byte(uchar(m_bits & 0xff));
        flush();
        m_out.append('\0');
    }

private:
    void byte(uchar value)
    {
        m_block.append(char(value));
        // The length in front of a block is a single byte, so 255 is the limit.
        if (m_block.size() == 255)
            flush();
    }

    void flush()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// LZW with 8-bit pixels: codes grow from 9 to 12 bits; a full table starts over with a clear code.
void compress(QByteArray& out, const std::vector<uchar>& pixels)
{
    const int minimum = 8;
    const int clear = 1 << minimum;
    const int end = clear + 1;
    // The code of "string of code prefix, then byte" at prefix * 256 + byte.
    std::vector<short> table(4096 * 256, -1);
    int width = minimum + 1;
    int next = end + 1;
    out.append(char(minimum));
    CodeWriter codes(out);
    codes.put(clear, width);
    int prefix = pixels.empty() ? -1 : pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int key = prefix * 256 + pixels[i];
        if (table[size_t(key)] >= 0) {
            // The longer string is known already, so keep extending it and write nothing yet.
            prefix = table[size_t(key)];
            continue;
        }
        codes.put(prefix, width);
        // The decoder learns each code one step later, hence 4095 and not 4096.
        if (next < 4095) {
            table[size_t(key)] = short(next++);
            // The width grows one code late, in step with the decoder: 9 bits last until code 512
            // has been assigned and next is 513.
            if (next > (1 << width) && width < 12)
                ++width;
        } else {
            // The clear code still goes out at the old width, as the decoder resets only after
            // reading it.
            codes.put(clear, width);
            std::fill(table.begin(), table.end(), short(-1));
            width = minimum + 1;
            next = end + 1;
        }
        prefix = pixels[i];
    }
    if (prefix >= 0)
        codes.put(prefix, width);
    codes.put(end, width);
    codes.finish();
}

} // namespace

std::vector<uchar> toIndices(const QImage& image, const std::vector<QRgb>& palette, int transparent,
                             QRgb matte)
{
    // This format is not premultiplied, so the blending below works on the plain colours.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uchar> indices;
    indices.reserve(size_t(source.width()) * size_t(source.height()));
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = qAlpha(line[x]);
            // A GIF pixel is either opaque or transparent. Below half opacity it becomes
            // transparent; otherwise it is blended with the matte, and adding 127 rounds the
            // division to the nearest value.
            if (a < 128) {
                indices.push_back(uchar(transparent));
                continue;
            }
            const auto over = [a](int colour, int back) {
                return (colour * a + back * (255 - a) + 127) / 255;
            };
            const int r = over(qRed(line[x]), qRed(matte));
            const int g = over(qGreen(line[x]), qGreen(matte));
            const int b = over(qBlue(line[x]), qBlue(matte));
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (size_t i = 0; i < palette.size(); ++i) {
                // An opaque pixel must not get the transparent index, however close that entry's
                // colour is.
                if (int(i) == transparent)
                    continue;
                const int dr = r - qRed(palette[i]);
                const int dg = g - qGreen(palette[i]);
                const int db = b - qBlue(palette[i]);
                // Weighted as the eye weighs them: green most, blue least.
                const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = int(i);
                }
            }
            indices.push_back(uchar(best));
        }
    }
    return indices;
}

QByteArray encode(int width, int height, const std::vector<QRgb>& palette, int transparent,
                  const std::vector<Frame>& frames)
{
    QByteArray out("GIF89a");
    put16(out, width);
    put16(out, height);
    // A global table of 256 entries, 8 bits a primary; the background is the transparent index.
    out.append(char(0xf7));
    out.append(char(transparent));
    out.append('\0');
    // The header promises 256 entries, so a shorter palette is filled up with black.
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = size_t(i) < palette.size() ? palette[size_t(i)] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Loop forever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.append('\0');
    for (const Frame& frame : frames) {
        // Graphic control: restore to background, transparent index on.
        out.append("\x21\xf9\x04", 3);
        out.append(char((2 << 2) | 1));
        // The delay counts hundredths of a second.
        put16(out, frame.delay);
        out.append(char(transparent));
        out.append('\0');
        out.append(char(0x2c));
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.append('\0');
        compress(out, frame.indices);
    }
    out.append(char(0x3b));
    return out;
}

} // namespace gif
