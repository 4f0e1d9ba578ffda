#pragma once

#include <QString>

namespace WebAddress {

// A web address as it is handed to the desktop's opener: parsed tolerantly and encoded in full,
// so that a blank, an umlaut or a lone "%" typed into it travels as %20, %C3%BC and %25, while
// the escapes already in it stay as they are.
// Empty when the text is no address.
QString forOpener(const QString &address);

} // namespace WebAddress
