#pragma once

#include <QString>

#include <memory>

// A module of the program: a shared library beside it that it loads on first need, so that the
// libraries behind the module cost only the runs that use it, not every start. A module exports
// one factory, a C function `T *factory()` that makes an object the caller owns, or gives nullptr
// when it cannot; no exception crosses it.
namespace PluginModule {

// The file `fileName` in the program's own folder, so that the user's library path never picks it.
QString besideProgram(const QString &fileName);

struct Opened
{
    void *handle = nullptr;
    void *factory = nullptr; // nullptr: the module did not load or lacks the factory
};

// Loads exactly the file `path` and finds its function `factory`. On failure the library is let
// go and `error` tells why.
Opened open(const QString &path, const char *factory, QString &error);
void close(void *handle);

// The object that the module at `path` makes with its function `factory`; nullptr with the reason
// in `error` when it makes none. A loaded module stays as long as the process: the object's code
// lives in it.
template<class T> std::unique_ptr<T> create(const QString &path, const char *factory, QString &error)
{
    const Opened module = open(path, factory, error);
    if (!module.factory)
        return nullptr;
    std::unique_ptr<T> object(reinterpret_cast<T *(*)()>(module.factory)());
    if (!object) {
        error = QStringLiteral("its function %1 made nothing").arg(QLatin1String(factory));
        close(module.handle);
    }
    return object;
}

} // namespace PluginModule
