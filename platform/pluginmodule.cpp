#include "platform/pluginmodule.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace PluginModule {

QString besideProgram(const QString &fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

Opened open(const QString &path, const char *factory, QString &error)
{
    // dlopen itself, not QLibrary: exactly this file, no name variants or other folders tried.
    // RTLD_NOW: a module that does not fit fails here, not in the middle of its first use.
    Opened module;
    module.handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module.handle)
        module.factory = ::dlsym(module.handle, factory);
    if (module.factory)
        return module;
    const char *reason = ::dlerror();
    error = reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown reason");
    close(module.handle);
    module.handle = nullptr;
    return module;
}

void close(void *handle)
{
    if (handle)
        ::dlclose(handle);
}

} // namespace PluginModule
