"""memory_system's answer: MemTotal of /proc/meminfo in KB, clamped to the
script value range."""
with open("/proc/meminfo") as f:
    for line in f:
        name, value = line.split(":", 1)
        if name == "MemTotal":
            print(min(int(value.split()[0]), 2**31 - 1))
