parts = []
for i in range(1, @N@ + 1):
    parts.append("品" + str(i) + "," + str(i) + "\r\n")
c = "".join(parts)
rows = [line.split(",") for line in c[:-2].split("\r\n")]
s = 0
for i in range(len(rows)):
    s = s + int(rows[i][1])
print(str(s) + "," + str(sum(int(r[1]) for r in rows)))
