# Turns the RESULT and CALLGRIND lines of bench/run.sh into its table. Each figure is the
# median over the rounds; each ratio is the median of the ratios taken within one round, since
# the machine's speed drifts between rounds far more than within one.
# Variables: rounds, clients, date, machine.

function put(label, mode, round, key, value) {
    v[label SUBSEP mode SUBSEP round SUBSEP key] = value
}

function has(label, mode, round, key) {
    return (label SUBSEP mode SUBSEP round SUBSEP key) in v
}

function get(label, mode, round, key) {
    return v[label SUBSEP mode SUBSEP round SUBSEP key] + 0
}

function median(list, n,    i, j, t) {
    for (i = 2; i <= n; i++) {
        t = list[i]
        for (j = i - 1; j >= 1 && list[j] > t; j--) list[j + 1] = list[j]
        list[j + 1] = t
    }
    if (n == 0) return ""
    if (n % 2 == 1) return list[(n + 1) / 2]
    return (list[n / 2] + list[n / 2 + 1]) / 2
}

function figure(label, mode, key,    r, n, list) {
    n = 0
    for (r = 1; r <= rounds; r++) {
        if (has(label, mode, r, key)) list[++n] = get(label, mode, r, key)
    }
    return median(list, n)
}

function ratio(a, b, mode, key,    r, n, list) {
    n = 0
    for (r = 1; r <= rounds; r++) {
        if (has(a, mode, r, key) && has(b, mode, r, key) && get(b, mode, r, key) > 0) {
            list[++n] = get(a, mode, r, key) / get(b, mode, r, key)
        }
    }
    return median(list, n)
}

function worst(label, mode, key,    r, w) {
    w = ""
    for (r = 1; r <= rounds; r++) {
        if (has(label, mode, r, key) && (w == "" || get(label, mode, r, key) > w + 0)) {
            w = get(label, mode, r, key)
        }
    }
    return w
}

function cell(value, format) {
    return value == "" ? sprintf("%11s", "n/a") : sprintf(format, value)
}

function row(title, mode, key, format,    a, b, c) {
    a = figure("vxsd", mode, key)
    b = figure("floor", mode, key)
    c = figure("ngircd", mode, key)
    printf "  %-36s %s %s %s %s %s %s\n", title, cell(a, format), cell(b, format),
        cell(c, format), cell(ratio("vxsd", "floor", mode, key), "%11.2f"),
        cell(ratio("vxsd", "ngircd", mode, key), "%11.2f"),
        cell(ratio("floor", "ngircd", mode, key), "%11.2f")
}

function verdict(pass, text) {
    targets++
    printf "  %s  %s\n", pass ? "PASS" : "FAIL", text
    if (!pass) failed++
}

$1 == "RESULT" || $1 == "CALLGRIND" || $1 == "SYSCALLS" {
    split("", f)
    for (i = 2; i <= NF; i++) {
        eq = index($i, "=")
        f[substr($i, 1, eq - 1)] = substr($i, eq + 1)
    }
    label = f["label"]
    if ($1 == "SYSCALLS") {
        if (f["ok"] == 1 && f["messages"] > 0) {
            put(label, "syscalls", 1, "calls_per_message", f["calls"] / f["messages"])
        }
        next
    }
    if ($1 == "CALLGRIND") {
        mode = "callgrind"
        round = 1
        if (f["ok"] == 1 && f["messages"] > 0 && f["ir"] > 0 && f["ir_none"] > 0) {
            perMessage = (f["ir"] - f["ir_none"]) / f["messages"]
            put(label, mode, round, "ir_per_message", perMessage)
            deliveriesPerMessage = label == "ngircd" ? clients - 1 : clients
            put(label, mode, round, "ir_per_delivery", perMessage / deliveriesPerMessage)
        }
        if (f["ok"] != 1) bad[label]++
        next
    }
    mode = f["mode"]
    round = f["round"]
    runs[label]++
    if (f["ok"] != 1) bad[label]++
    damage[label] += f["lost"] + f["out_of_order"] + f["malformed"]
    lost[label] += f["lost"]
    reordered[label] += f["out_of_order"]
    malformed[label] += f["malformed"]
    if (mode == "throughput" && f["ok"] != 1) throughputBroken[label]++
    if (f["ok"] != 1) next
    for (k in f) {
        if (k != "label" && k != "mode" && k != "round") put(label, mode, round, k, f[k])
    }
    if (f["deliveries"] > 0 && ("user_us" in f)) {
        put(label, mode, round, "user_per_delivery", f["user_us"] / f["deliveries"])
        put(label, mode, round, "sys_per_delivery", f["sys_us"] / f["deliveries"])
    }
    if ("peak_rss_kb" in f) put(label, mode, round, "peak_rss_mb", f["peak_rss_kb"] / 1024)
}

END {
    printf "Voxen relay benchmark, %d clients, %s, median of %d round%s\n", clients, date, rounds,
        rounds == 1 ? "" : "s"
    printf "Machine: %s\n\n", machine
    printf "  %-36s %11s %11s %11s %11s %11s %11s\n", "", "Vxsd", "floor", "ngircd", "Vxsd/floor",
        "Vxsd/ngircd", "floor/ngircd"
    print "Latency mode: 1,000 messages at 200/s in total, one at a time"
    row("latency p50 (us)", "latency", "p50_us", "%11.1f")
    row("latency p99 (us)", "latency", "p99_us", "%11.1f")
    row("latency max (us)", "latency", "max_us", "%11.1f")
    print "Throughput mode: every client one message in flight, 10 s"
    row("messages per second", "throughput", "msgs_per_s", "%11.0f")
    row("deliveries per second", "throughput", "deliveries_per_s", "%11.0f")
    row("latency p50 (us)", "throughput", "p50_us", "%11.1f")
    row("latency p99 (us)", "throughput", "p99_us", "%11.1f")
    row("server CPU per delivery (us)", "throughput", "cpu_us_per_delivery", "%11.3f")
    row("  of which user (us)", "throughput", "user_per_delivery", "%11.3f")
    row("  of which system (us)", "throughput", "sys_per_delivery", "%11.3f")
    row("server peak resident memory (MB)", "throughput", "peak_rss_mb", "%11.1f")
    print "Callgrind: 1,000 messages one at a time, server user space only"
    row("instructions per relayed message", "callgrind", "ir_per_message", "%11.0f")
    row("instructions per delivery", "callgrind", "ir_per_delivery", "%11.0f")
    print "System calls: throughput mode under strace, 5 s"
    row("system calls per relayed message", "syscalls", "calls_per_message", "%11.2f")
    print "Integrity over every run: lost / duplicated or reordered / malformed, failed runs"
    printf "  %-36s", ""
    split("vxsd floor ngircd", names, " ")
    for (i = 1; i <= 3; i++) {
        n = names[i]
        printf " %11s", sprintf("%d/%d/%d,%d", lost[n], reordered[n], malformed[n], bad[n])
    }
    printf "\n\nTargets (ratios within one round, median over rounds)\n"
    failed = 0

    p99 = ratio("vxsd", "floor", "latency", "p99_us")
    verdict(p99 != "" && p99 <= 1.25,
        sprintf("latency p99: Vxsd / floor = %s <= 1.25", p99 == "" ? "n/a" : sprintf("%.2f", p99)))

    cf = ratio("vxsd", "floor", "throughput", "cpu_us_per_delivery")
    cn = ratio("vxsd", "ngircd", "throughput", "cpu_us_per_delivery")
    intact = runs["vxsd"] > 0 && damage["vxsd"] == 0 && !throughputBroken["vxsd"] &&
        figure("vxsd", "throughput", "deliveries") > 0
    verdict(cf != "" && cf <= 1.5 && intact,
        sprintf("CPU per delivery: Vxsd / floor = %s <= 1.5, nothing lost",
            cf == "" ? "n/a" : sprintf("%.2f", cf)))
    verdict(cn != "" && cn <= 0.6 && intact,
        sprintf("CPU per delivery: Vxsd / ngircd = %s <= 0.6, nothing lost",
            cn == "" ? "n/a" : sprintf("%.2f", cn)))

    ir = ratio("vxsd", "ngircd", "callgrind", "ir_per_message")
    verdict(ir != "" && ir <= 0.5,
        sprintf("instructions per relayed message: Vxsd / ngircd = %s <= 0.5",
            ir == "" ? "n/a" : sprintf("%.2f", ir)))

    sc = ratio("vxsd", "floor", "syscalls", "calls_per_message")
    verdict(sc != "" && sc <= 1.2,
        sprintf("system calls per relayed message: Vxsd / floor = %s <= 1.2",
            sc == "" ? "n/a" : sprintf("%.2f", sc)))

    rss = worst("vxsd", "throughput", "peak_rss_mb")
    verdict(rss != "" && rss <= 32,
        sprintf("peak resident memory of Vxsd in the throughput run = %s MB <= 32",
            rss == "" ? "n/a" : sprintf("%.1f", rss)))
    printf "\n%d of %d targets met. floor/ngircd shows what a minimal relay achieves against %s.\n",
        targets - failed, targets, "ngIRCd"
}
