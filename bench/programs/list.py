l = []
for i in range(1, @N@ + 1):
    l.append(i)
s = 0
for i in range(1, @N@ + 1):
    s = s + l[i - 1]
print(s)
