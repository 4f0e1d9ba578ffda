#pragma once

#include <QString>

// The scramble of the stored mail password. It only keeps the password from being read at a
// glance; it is no protection against anyone who can read the file.
namespace PasswordCipher {

// The one start key every caller passes, and the key's step: key := (key + scrambled byte)
// * multiplier + addend, wrapping at 16 bits.
inline constexpr quint16 kStartKey = 0x4E2B;
inline constexpr quint16 kMultiplier = 0x9E35;
inline constexpr quint16 kAddend = 0x3C6F;

// The password as decimal byte triples ("007213..."); at most 255 digits, so at most the first
// 85 characters of a password are kept.
QString Encrypt(const QString &plain, quint16 startKey = kStartKey);
// The password back; empty when the stored text is not made of decimal groups.
QString Decrypt(const QString &stored, quint16 startKey = kStartKey);

} // namespace PasswordCipher
