t = []
for i in range(1, @N@ + 1):
    t.append([None, None])
    t[i - 1][0] = i
    t[i - 1][1] = i * 3
print(sum(row[1] for row in t))
