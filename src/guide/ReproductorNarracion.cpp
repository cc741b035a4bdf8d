/*
 * Turns result codes from playback calls into exceptions with readable text, and handles the media
 * events that end a playback by looping or stopping, then notifying alCompletar.
 */
#include "guide/ReproductorNarracion.h"

#include <cstdio>
#include <map>

namespace turnex {

std::string explicacionResultado(std::uint32_t resultado) {
  static const std::map<std::uint32_t, const char*> textos = {
      {0x00040001, "The asynchronous update is pending."},
      {0x00040002, "Sample was not updated after forced completion."},
      {0x00040003, "Reached the end of the stream; the sample wasn't updated."},
      {0x80004002, "No interface."},
      {0x80004003, "This method tried to access an invalid pointer."},
      {0x80004004, "The update aborted."},
      {0x80040110, "This class cannot be created as part of an aggregate."},
      {0x80040154, "A specified class is not registered in the registration database."},
      {0x80040401,
       "An IMediaStream object could not be removed from an IMultiMediaStream object because it "
       "still contains at least one allocated sample."},
      {0x80040402, "The specified purpose ID can't be used for the call."},
      {0x80040403, "No stream can be found with the specified attributes."},
      {0x80040404, "One or more media streams don't support seeking."},
      {0x80040405, "The stream formats are not compatible."},
      {0x80040406, "This sample already has a pending update."},
      {0x80040407,
       "The object can't accept the call because its initialize function or equivalent has not "
       "been called."},
      {0x80040408, "Source already defined."},
      {0x80040409, "The stream type is not valid for this operation."},
      {0x8004040A, "The IMultiMediaStream object is not in running state."},
      {0x80070057, "One of the parameters is invalid."},
      // The system's texts for the results this platform's back end reports.
      {0x80004005, "Unspecified error"},
      {0x80070002, "The system cannot find the file specified."},
      {0x80070005, "Access is denied."},
      {0x80040265, "Cannot play back the file.  The format is not supported."},
  };
  auto it = textos.find(resultado);
  return it != textos.end() ? it->second : "Unrecognized error value.";
}

void comprobarResultado(std::int64_t resultado) {
  // Only 0 and 1 pass. Every other value throws, including positive ones such as 0x00040001, which
  // has its own text in the table.
  if (resultado == 0 || resultado == 1) return;
  // The low 32 bits serve as the table key, so a sign-extended -2147467259 becomes 0x80004005 and
  // finds its text. The exception still carries the full 64-bit value.
  const auto codigo = static_cast<std::uint32_t>(resultado);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", codigo);
  throw EcbAudioPlayError(
      std::string("DirectShow call failed: ") + hex + "\r" + explicacionResultado(codigo),
      resultado);
}

void TcbAudioPlay::eventoMedia(int codigo) {
  // Other media events leave playback alone and do not reach alCompletar.
  if (codigo != eventosMedia::kFinDeFlujo && codigo != eventosMedia::kAbortoUsuario) return;
  // Looping pauses and rewinds to 0 before playing again. A user abort takes the same path as the
  // end of the stream.
  if (repetir) {
    pause();
    setPosicion(0);
    play();
  } else {
    stop();
  }
  // Runs after the restart or stop, so the callback's own calls on the player are not undone here.
  // While repetir is set it fires once per pass.
  if (alCompletar) alCompletar(*this);
}

}  // namespace turnex
