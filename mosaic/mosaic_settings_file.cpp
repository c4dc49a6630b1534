/*
 * Turns a KzsSettings into the 136-byte .kzs image and back, and reads or writes that image as a
 * file. One member-pointer table fixes the order of the 33 values, so encoding and decoding walk
 * the same list. Each value is stored little-endian byte by byte, whatever the host's byte order.
 */
#include "mosaic/mosaic_settings_file.h"

#include <QFile>

#include <array>
#include <cstring>

#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

namespace zv {
namespace {

using Field = std::int32_t KzsSettings::*;

// File order of the values after the magic.
constexpr std::array<Field, 33> kFields = {
    &KzsSettings::mosaicWidth,      &KzsSettings::mosaicHeight,      &KzsSettings::tileWidth,
    &KzsSettings::tileHeight,       &KzsSettings::tileCorrection,    &KzsSettings::backgroundCorrection,
    &KzsSettings::blendPercent,     &KzsSettings::scatter1,          &KzsSettings::scatter2,
    &KzsSettings::shapeSlider,      &KzsSettings::weight1,           &KzsSettings::weight2,
    &KzsSettings::weight3,          &KzsSettings::diffusionStrength, &KzsSettings::keepMosaicAspect,
    &KzsSettings::keepTileAspect,   &KzsSettings::correctTiles,      &KzsSettings::correctBackground,
    &KzsSettings::blendBackground,  &KzsSettings::methodBest,        &KzsSettings::methodLimited,
    &KzsSettings::methodDot,        &KzsSettings::modelRGB,          &KzsSettings::modelHSB,
    &KzsSettings::presetScan,       &KzsSettings::presetEven,        &KzsSettings::presetCross,
    &KzsSettings::presetHorizontal, &KzsSettings::presetCustom,      &KzsSettings::diffBelowRight,
    &KzsSettings::diffBelowLeft,    &KzsSettings::diffBelow,         &KzsSettings::diffRight,
};
// Ties the table to the file size, so adding a field without changing kKzsFileSize fails to
// compile.
static_assert(4 + 4 * kFields.size() == kKzsFileSize);

// Lowest byte first: 0x01020304 appends 04 03 02 01. A negative value goes out as its unsigned bit
// pattern.
void PutLE(QByteArray& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((u >> shift) & 0xFF));
}

std::int32_t GetLE(const char* p) {
  std::uint32_t u = 0;
  // Builds from the last byte down, so p[0] ends up lowest: the bytes 04 03 02 01 give 0x01020304.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(u);
}

}  // namespace

QByteArray EncodeKzs(const KzsSettings& settings) {
  QByteArray out;
  out.reserve(kKzsFileSize);
  out.append(kKzsMagic, 4);
  for (Field f : kFields) PutLE(out, settings.*f);
  return out;
}

bool DecodeKzs(const QByteArray& data, KzsSettings* settings) {
  // Returns before writing anything, so on failure the caller's values stand.
  if (data.size() < kKzsFileSize || std::memcmp(data.constData(), kKzsMagic, 4) != 0) return false;
  const char* p = data.constData() + 4;
  for (Field f : kFields) {
    settings->*f = GetLE(p);
    p += 4;
  }
  return true;
}

KzsRead ReadKzsFile(const QString& path, KzsSettings* settings) {
  QFile file;
  if (!zv::OpenRegularFile(file, path)) return KzsRead::CannotOpen;
  // Reads at most 136 bytes. A shorter file passes the error check and is refused by DecodeKzs as
  // WrongFormat.
  const QByteArray data = file.read(kKzsFileSize);
  if (file.error() != QFileDevice::NoError) return KzsRead::CannotOpen;
  return DecodeKzs(data, settings) ? KzsRead::Ok : KzsRead::WrongFormat;
}

bool WriteKzsFile(const QString& path, const KzsSettings& settings) {
  return zv::WriteWholeFile(path, EncodeKzs(settings));
}

// States {0, 1, 0} give 1, and {0, 0, 0} gives fallback. When several states are set, the first
// one wins.
int ChooseRadioIndex(std::initializer_list<std::int32_t> states, int fallback) {
  int index = 0;
  for (std::int32_t s : states) {
    if (s != 0) return index;
    ++index;
  }
  return fallback;
}

}  // namespace zv
