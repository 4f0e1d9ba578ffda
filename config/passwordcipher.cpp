#include "config/passwordcipher.h"

#include "config/configrules.h"
#include "platform/ansitext.h"

namespace {

constexpr int kMaxLength = 255;

// Sixteen-bit arithmetic that wraps: the product is taken unsigned, since a quint16 times a
// quint16 is an int product that overflows for high keys.
quint16 nextKey(quint16 key, quint8 scrambled)
{
    return quint16(quint32(quint16(key + scrambled)) * PasswordCipher::kMultiplier + PasswordCipher::kAddend);
}

} // namespace

namespace PasswordCipher {

QString Encrypt(const QString &plain, quint16 startKey)
{
    const QByteArray bytes = AnsiText::encode(QStringView(plain).left(kMaxLength));
    quint16 key = startKey;
    QString stored;
    for (const char b : bytes) {
        const auto scrambled = quint8(quint8(b) ^ quint8(key >> 8));
        key = nextKey(key, scrambled);
        stored += QStringLiteral("%1").arg(scrambled, 3, 10, QLatin1Char('0'));
    }
    return stored.left(kMaxLength);
}

QString Decrypt(const QString &stored, quint16 startKey)
{
    const QStringView text = QStringView(stored).left(kMaxLength);
    quint16 key = startKey;
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const auto group = ConfigRules::toInt(text.mid(i, 3));
        if (!group)
            return QString();
        const auto scrambled = quint8(*group & 0xFF);
        plain += char(scrambled ^ quint8(key >> 8));
        key = nextKey(key, scrambled);
    }
    return AnsiText::decode(plain);
}

} // namespace PasswordCipher
