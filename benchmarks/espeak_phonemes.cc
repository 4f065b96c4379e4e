// The nearest peer letter-to-sound engine, eSpeak NG, on the same job as
// romify -p: each operand's phonemes as a line, flushed, no audio.
#include <espeak-ng/speak_lib.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0 ||
      espeak_SetVoiceByName("en") != EE_OK) {
    std::fprintf(stderr, "espeak_phonemes: cannot start eSpeak NG\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const void* text = argv[i];
    while (text != nullptr) {
      const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_AUTO, 0);
      std::fputs(phonemes != nullptr ? phonemes : "", stdout);
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  espeak_Terminate();
  return 0;
}
