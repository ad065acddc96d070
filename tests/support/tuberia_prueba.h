#pragma once
// Pipes (FIFOs) and sockets laid in a test folder, and a call that might
// wait on such a pipe, run so that the test never hangs: a reader or a
// writer left waiting is a failure of the test.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "error_prueba.h"
#include "espera_prueba.h"

// A pipe made at `ruta`; false when it could not be made.
inline bool tuberia(const QString& ruta) { return ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0; }

// A socket bound at `ruta`, left there when this closes it.
inline bool enchufe(const QString& ruta) {
  const QByteArray nativa = QFile::encodeName(ruta);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (nativa.size() >= qsizetype(sizeof a.sun_path)) return false;
  std::memcpy(a.sun_path, nativa.constData(), size_t(nativa.size()));
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s < 0) return false;
  const bool ok = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Runs `f` on a thread of its own and gives the text of the failure it
// raises (error_de). When it has not ended after `espera_ms`, it is waiting
// on a pipe: the test fails, and each pipe of `tuberias` is given a reader
// that takes whatever is written (so that a writer waiting for one goes on),
// and is opened for writing and closed again, as often as needed, so that
// its reader sees an empty pipe and goes on.
inline QString sin_esperar_tuberias(const std::function<void()>& f, const QStringList& tuberias,
                                    int espera_ms = kEsperaColgada) {
  std::future<QString> r = std::async(std::launch::async, [&] { return error_de(f); });
  if (r.wait_for(std::chrono::milliseconds(espera_ms)) != std::future_status::ready) {
    ADD_FAILURE() << "se quedó esperando en una tubería";
    std::vector<int> lectores;
    for (const QString& t : tuberias)
      lectores.push_back(::open(QFile::encodeName(t).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    char descarte[4096];
    while (r.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      for (const int fd : lectores)
        while (fd >= 0 && ::read(fd, descarte, sizeof descarte) > 0) {
        }
      for (const QString& t : tuberias) {
        const int fd = ::open(QFile::encodeName(t).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    }
    for (const int fd : lectores)
      if (fd >= 0) ::close(fd);
  }
  return r.get();
}
