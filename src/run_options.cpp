#include "private/run_options.h"

#include <functional>
#include <iostream>
#include <string_view>

#include "batch/batch.h"
#include "batch/dates.h"
#include "batch/named_choices.h"
#include "batch/option_reader.h"
#include "private/command_run.h"

namespace qb {

const char* const usage =
    "Usage: quillbrook [OPTIONS]                   interactive, in the terminal\n"
    "       quillbrook --window [OPTIONS]          interactive, in a window\n"
    "       quillbrook --headless --keys FILE [--snap-dir DIR] [OPTIONS]\n"
    "       quillbrook events --place NAME | --at LAT,LON[,ZONE]\n"
    "                         --date D | --from D --to D [--year YYYY] [--edition E]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "       quillbrook best   (the place and date options of events)\n"
    "                         [--top N] [--min-stars N]\n"
    "                         [--json | --ics [--alarm MINUTES] |\n"
    "                          [--days] [--header] [--times hm|hours]]\n"
    "       quillbrook month  --place NAME | --at LAT,LON[,ZONE] [--month M]\n"
    "                         [--year YYYY] [--edition E] [--json | --png FILE|- |\n"
    "                          --printer N (--out FILE|- | --port PORT)]\n"
    "       quillbrook chart  --place NAME | --at LAT,LON[,ZONE] --date D\n"
    "                         [--year YYYY] [--edition E] [--adapter A]\n"
    "                         [--hide-legend] [--best] --png FILE|-\n"
    "       quillbrook print  --place NAME | --at LAT,LON[,ZONE] --date D\n"
    "                         [--year YYYY] [--edition E] [--adapter A] [--best]\n"
    "                         --printer N (--out FILE|- | --port PORT)\n"
    "       quillbrook printers\n"
    "       quillbrook places [--edition E] [--profile FILE]\n"
    "       quillbrook tides  (the place and date options of events)\n"
    "                         [--station ID] [--units ft|m]\n"
    "                         [--json | [--header] [--times hours|hm]]\n"
    "       quillbrook serve  [--listen ADDR:PORT] [--edition E] [--profile FILE]\n"
    "                         [--idle-seconds N] [--head-seconds N]\n"
    "       quillbrook help [COMMAND]\n"
    "\n"
    "Predicts the hours at which fish and game are most active at a place of\n"
    "Vermont, New Hampshire, Connecticut or Rhode Island (an edition for each).\n"
    "A date D is MM-DD, YYYY-MM-DD or today; 'quillbrook COMMAND --help' (or\n"
    "'quillbrook help COMMAND') shows the options of a command. An option's value\n"
    "may follow it as the next word or after '=' (--edition=nh).\n"
    "\n"
    "Options:\n"
    "  --window                 the interactive program in a window of its own\n"
    "  --headless               the interactive program following a key script\n"
    "                           (--keys), without a screen, for tests and demos\n"
    "  --edition vt|nh|ct|ri    the state: Vermont (the default), New Hampshire,\n"
    "                           Connecticut or Rhode Island (NH as well as nh)\n"
    "  --year YYYY              the year of the predictions, 1990 to 2100\n"
    "                           (default: this year)\n"
    "  --adapter vga|ega|cga    the graphics adapter of the chart (default vga)\n"
    "  --mono                   a monochrome screen (as NO_COLOR does in a terminal)\n"
    "  --graphics kitty|sixel|text\n"
    "                           how the terminal shows the chart (default: detected)\n"
    "  --profile FILE           the profile that keeps your choices (default:\n"
    "                           userpro.fil for Vermont, userpro-nh.fil,\n"
    "                           userpro-ct.fil or userpro-ri.fil in the current\n"
    "                           directory when it is there, else in\n"
    "                           $XDG_CONFIG_HOME/quillbrook or ~/.config/quillbrook)\n"
    "  --keys FILE              the key script of a headless run\n"
    "  --snap-dir DIR           the folder of a headless run's snapshots (default .)\n"
    "  --clock SECONDS          start the clock at this time, seconds since 1970\n"
    "                           (default: now)\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and licence and exit\n";

int badUsage(const std::string& message) {
  std::cerr << "quillbrook: " << message << "\nTry 'quillbrook --help'.\n";
  return 2;
}

namespace {

// What taking an option without a value does.
batch::Option flag(std::string_view name, std::function<void()> set) {
  return {name, "", [set = std::move(set)](const std::string&) {
            set();
            return std::string();
          }};
}

// The table of the options, each setting its part of options (showVersion: --version).
batch::Options runOptionTable(RunOptions& options, bool& showVersion) {
  const auto text = [](std::string& field, const char* needs) {
    return [&field, needs](const std::string& value) {
      field = value;
      return std::string(value.empty() && needs ? needs : "");
    };
  };
  return {
      flag("--version", [&] { showVersion = true; }),
      flag("--window", [&] { options.frontend = RunOptions::Frontend::window; }),
      flag("--headless", [&] { options.frontend = RunOptions::Frontend::headless; }),
      flag("--mono",
           [&] {
             options.machine.textMode = pc::videomode::mono80;
             options.terminal.forceMono = true;
           }),
      {"--edition", "--edition needs vt, nh, ct or ri",
       [&](const std::string& value) {
         std::string error;
         options.edition = batch::parseEdition(value, error);
         return error;
       }},
      {"--keys", "--keys needs a file", text(options.keysFile, nullptr)},
      {"--profile", "--profile needs a file", text(options.profile, "--profile needs a file")},
      {"--snap-dir", "--snap-dir needs a directory", text(options.snapDir, nullptr)},
      {"--clock", "--clock needs seconds since 1970",
       [&](const std::string& value) {
         if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
             value.size() > 12)
           return std::string("--clock needs seconds since 1970");
         options.clock = std::stoll(value);
         options.clockGiven = true;
         return std::string();
       }},
      {"--adapter", "--adapter needs vga, ega or cga",
       [&](const std::string& value) {
         std::string error;
         if (const auto adapter = batch::parseAdapter(value, error))
           options.machine.adapter = *adapter;
         return error;
       }},
      {"--graphics", "--graphics needs kitty, sixel or text",
       [&](const std::string& value) {
         using G = TerminalOptions::Graphics;
         if (value == "kitty")
           options.terminal.graphics = G::kitty;
         else if (value == "sixel")
           options.terminal.graphics = G::sixel;
         else if (value == "text")
           options.terminal.graphics = G::text;
         else
           return "unknown graphics '" + value + "' (kitty, sixel or text)";
         return std::string();
       }},
      {"--year", "--year needs a year from 1990 to 2100",
       [&](const std::string& value) {
         std::string error;
         options.year = batch::parseYear(value, error);
         return error;
       }},
  };
}

}  // namespace

std::optional<int> readRunOptions(const std::vector<std::string>& args, RunOptions& options) {
  bool showVersion = false;
  const batch::Options table = runOptionTable(options, showVersion);
  if (!args.empty() && !args[0].starts_with('-'))
    return badUsage("unknown command '" + args[0] + "' (" + batch::commandNames({"serve", "help"}) +
                    ")");
  std::string error;
  switch (batch::readOptions(args, table, error)) {
    case batch::Reading::help:
      std::cout << usage;
      return outputWritten(0);
    case batch::Reading::bad:
      return badUsage(error);
    case batch::Reading::done:
      break;
  }
  if (showVersion) {
    std::cout << "quillbrook " << QB_VERSION << " (" << options.edition->places.stateName
              << " edition, release 'H')\n"
              << "Free software under the MIT License; the parts it ships and their licences\n"
                 "are listed in its NOTICE file (/usr/share/doc/quillbrook/NOTICE).\n";
    return outputWritten(0);
  }
  return std::nullopt;
}

}  // namespace qb
