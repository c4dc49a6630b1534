// The mosaic settings file (.kzs): the magic "QXBZ" followed by 33
// little-endian int32 values, 136 bytes. It records what the settings
// dialog's controls show, unvalidated.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace zv {

// The 33 values in file order. Checks and radio states are 0 or 1.
struct KzsSettings {
  std::int32_t mosaicWidth = 0, mosaicHeight = 0;
  std::int32_t tileWidth = 0, tileHeight = 0;
  std::int32_t tileCorrection = 0, backgroundCorrection = 0, blendPercent = 0;
  std::int32_t scatter1 = 0, scatter2 = 0;
  std::int32_t shapeSlider = 0;  // raw slider position 0..99, not the block count
  std::int32_t weight1 = 0, weight2 = 0, weight3 = 0;
  std::int32_t diffusionStrength = 0;
  std::int32_t keepMosaicAspect = 0, keepTileAspect = 0;
  std::int32_t correctTiles = 0, correctBackground = 0, blendBackground = 0;
  std::int32_t methodBest = 0, methodLimited = 0, methodDot = 0;
  std::int32_t modelRGB = 0, modelHSB = 0;
  std::int32_t presetScan = 0, presetEven = 0, presetCross = 0, presetHorizontal = 0, presetCustom = 0;
  std::int32_t diffBelowRight = 0, diffBelowLeft = 0, diffBelow = 0, diffRight = 0;

  bool operator==(const KzsSettings&) const = default;
};

inline constexpr int kKzsFileSize = 136;
inline constexpr char kKzsMagic[4] = {'Q', 'X', 'B', 'Z'};
inline const char* kKzsWrongFormat = "ファイル形式が違います。Zelvoraのバージョンが異なる可能性があります。";

QByteArray EncodeKzs(const KzsSettings& settings);
// False when the data is shorter than 136 bytes or does not start with the
// magic; bytes after the 136th are ignored.
bool DecodeKzs(const QByteArray& data, KzsSettings* settings);

enum class KzsRead { Ok, CannotOpen, WrongFormat };
KzsRead ReadKzsFile(const QString& path, KzsSettings* settings);
// Writes through a temporary file that replaces path only once complete, so
// a failed write leaves any earlier file as it was. False on failure.
bool WriteKzsFile(const QString& path, const KzsSettings& settings);

// The index of the radio button to select from a file's states: the first
// nonzero one, or fallback when none is set.
int ChooseRadioIndex(std::initializer_list<std::int32_t> states, int fallback);

}  // namespace zv
