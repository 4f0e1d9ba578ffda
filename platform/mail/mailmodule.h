#pragma once

#include "platform/mailtransport.h"

// The mail module (pendrel-mail.so beside the program) holds the libcurl transport and with it
// libcurl and the many libraries behind it, which the program loads only before its first send
// (ModuleMailTransport), not at every start. Its one entry point starts libcurl once and makes a
// transport with the usual limits that the caller owns; nullptr when it cannot
// (platform/pluginmodule.h).
extern "C" MailTransport *pendrel_mail_create_transport();

inline constexpr char kMailModuleFactory[] = "pendrel_mail_create_transport";
