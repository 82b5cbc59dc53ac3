#pragma once
// The console services the script and the effects rely on: cursor-based printing in colours,
// keyboard polling, tones, the clock, random numbers, the command tail, running a child
// program, program end and the constant data tables. They run on the virtual PC like a
// compiled program's runtime library: printing writes display memory, tones program the timer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/DataTable.h"
#include "pc/Machine.h"

namespace vyn {

struct ConsoleSetup {
    std::string commandTail;       // what followed the program's name, joined by single blanks
    std::string programFolder;     // where the executable lives: first on the child's PATH
    std::vector<std::string> environment;  // the environment the child inherits, NAME=value
};

class Console {
public:
    Console(Machine& machine, ConsoleSetup setup = {});

    void ClearScreen();
    void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                  std::optional<int> border = std::nullopt);
    void MoveCursor(int row, int column);
    void PrintText(std::string_view text, bool lineEnd);
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    std::uint8_t attribute() const { return attribute_; }

    std::string PollKey();
    // The environment of the PC, which its programs inherit.
    const std::vector<std::string>& environment() const { return setup_.environment; }
    void SoundTone(int hz, double ticks);
    float ClockSeconds();
    void SeedRandom(double seed);
    float NextRandom();
    std::string CommandLine() const;
    void RunChild(std::string_view command);
    [[noreturn]] void EndProgram();

    void setData(DataTable table) { data_ = std::move(table); }
    void RestoreData(int line) { data_.RestoreData(line); }
    std::string ReadData() { return data_.ReadText(); }
    std::int16_t ReadDataInt() { return data_.ReadInt(); }
    const DataTable& data() const { return data_; }

    Machine& machine() { return machine_; }

private:
    void runOnHost(const std::string& command);
    void newLine();
    void syncCursor();
    void stopTone();
    std::uint16_t segment() const;
    std::uint16_t pageOffset() const;

    Machine& machine_;
    ConsoleSetup setup_;
    DataTable data_;
    int row_ = 1, column_ = 1;
    bool wrapPending_ = false;  // a character went into column 80; the wrap waits for the next one
    int foreground_ = 7, background_ = 0;
    std::uint8_t attribute_ = 0x07;
    Time toneEnd_ = 0;
    // The timer event that will end the current tone; shared with that event, which may come
    // after this runtime has gone.
    std::shared_ptr<std::optional<Machine::EventId>> toneStop_ = std::make_shared<std::optional<Machine::EventId>>();
    std::uint32_t random_ = 0x50000;
};

}  // namespace vyn
