#pragma once
// What the speed programs share. Each takes the arguments
//
//   PROGRAM [SYSTEM_FOLDER] [REPETITIONS]
//
// copies the system's folder (by default the one of this build) into a
// temporary folder and works there, times each piece of work REPETITIONS
// times (21 by default), emptying the work tables after each as the
// dispatcher does after a request, and prints one line per piece: its median
// and its fastest time, and where the program asks for it its slowest. Every message the
// almanac shows meanwhile is counted and printed on stderr; a run with
// messages ends with exit status 1.
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace banco {

// The printed line: the width of the work's name, and whether the slowest
// time is printed.
struct Columnas {
  int ancho_nombre;
  bool con_maximo;
};

class Banco {
 public:
  // Prints the heading line. A QCoreApplication must exist.
  Banco(int argc, char** argv, Columnas columnas);
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  // The temporary copy, already the system's folder of this process, with
  // the almanac's regional settings.
  QString carpeta() const { return carpeta_.path(); }

  // Times the work and prints its line.
  void medir(const char* que, const std::function<void()>& trabajo) const;

  // Prints the count of messages; the program's exit status.
  int terminar() const;

 private:
  QTemporaryDir carpeta_;
  int veces_;
  Columnas columnas_;
  int mensajes_ = 0;
};

}  // namespace banco
