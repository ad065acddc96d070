#include "sun/registro_sol.h"

#include "foundations/pedidos.h"
#include "sun/instantes_sol.h"
#include "sun/sal_puesta.h"

void registrar_pedidos_sol() {
  using namespace pedidos;
  const Entrada instantes = [](const Pedido& p) {
    return CALCULO_SOL(p.entra, p.codigos.MODO_TABLA, p.tramo.inicio, p.tramo.fin, p.tramo.paso);
  };

  TipoPedido angulo;
  angulo.menu = QStringLiteral("AHDE");
  angulo.indice = 1;
  angulo.tipo = 1;
  angulo.codigos.MODO_TABLA = 1;
  angulo.titulo = QString::fromUtf8("Cálculo del Angulo Horario y la Declinación del Sol");
  angulo.marca = Marca::SinLatitud;
  angulo.entrada = instantes;
  registrar(angulo);

  TipoPedido salida;
  salida.menu = QStringLiteral("AHDE");
  salida.indice = 2;
  salida.tipo = 2;
  salida.titulo = QString::fromUtf8("Cálculo de la Salida y la Puesta del Sol");
  salida.marca = Marca::SinHora;
  salida.por_dias = true;
  salida.entrada = [](const Pedido& p) { return CALC_SAL_PUESTA(p.entra, p.cantidad); };
  registrar(salida);

  TipoPedido altura;
  altura.menu = QStringLiteral("AHDE");
  altura.indice = 3;
  altura.tipo = 3;
  altura.codigos.MODO_TABLA = 3;
  altura.titulo = QString::fromUtf8("Cálculo de la Altura y el Azimut del Sol");
  altura.entrada = instantes;
  registrar(altura);
}
