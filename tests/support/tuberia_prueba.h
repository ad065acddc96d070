#pragma once
// A call that might wait on a pipe (a FIFO) of a test folder, run so that
// the test never hangs: a reader left waiting is a failure of the test.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

#include "error_prueba.h"

// Runs `f` on a thread of its own and gives the text of the failure it
// raises (error_de). When it has not ended after `espera_ms`, it is waiting
// on a pipe: the test fails, and each pipe of `tuberias` is opened for
// writing and closed again, as often as needed, so that its reader sees an
// empty pipe and goes on.
inline QString sin_esperar_tuberias(const std::function<void()>& f, const QStringList& tuberias,
                                    int espera_ms = 10000) {
  std::future<QString> r = std::async(std::launch::async, [&] { return error_de(f); });
  if (r.wait_for(std::chrono::milliseconds(espera_ms)) != std::future_status::ready) {
    ADD_FAILURE() << "la lectura espera en una tubería";
    while (r.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
      for (const QString& t : tuberias) {
        const int fd = ::open(QFile::encodeName(t).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
  }
  return r.get();
}
